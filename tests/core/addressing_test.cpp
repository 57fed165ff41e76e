// Addressing types and the microinstruction formats they give.
#include "session.h"

#include <gtest/gtest.h>

#include <ostream>
#include <variant>
#include <vector>

namespace {

using wb::Control;
using wb::Entry;
using wb::WordField;
using wbtest::Fields;

// Which of the five field groups are shown: О/У, MO, LU, Address 1, Address 2.
struct Groups {
    // ShownGroups and the expected constants below fill these members by position, so changing
    // their order still compiles but silently changes what each expected value means.
    bool ou, mo, lu, a1, a2;
    // EXPECT_EQ needs an equality; the defaulted one compares all five members, so one wrongly
    // shown field is enough to fail a check.
    friend bool operator==(const Groups&, const Groups&) = default;
};
// GoogleTest finds this operator by argument-dependent lookup, so it has to stay in the namespace
// of Groups. Without it a failed comparison would print raw bytes instead of named flags.
std::ostream& operator<<(std::ostream& os, const Groups& g) {
    return os << "ou " << g.ou << " mo " << g.mo << " lu " << g.lu << " a1 " << g.a1 << " a2 "
              << g.a2;
}

// The two options' check boxes: ticked and offered (enabled).
struct Options {
    // Ticked and offered are kept apart because they can disagree: after Shift+F2 in one address,
    // the first box is ticked but not offered, which reads as {true, false, true, true}.
    bool oneTicked, oneOffered, twoTicked, twoOffered;
    friend bool operator==(const Options&, const Options&) = default;
};
std::ostream& operator<<(std::ostream& os, const Options& o) {
    return os << "one " << o.oneTicked << "/" << o.oneOffered << " two " << o.twoTicked << "/"
              << o.twoOffered;
}

// Reads the panel's own flag for each field. The flags say nothing about content: a field that is
// not shown can still hold a value in the current word.
Groups ShownGroups(const wb::Workbench& bench) {
    const wb::Panel& p = bench.panel;
    return {p.Shown(WordField::Ou), p.Shown(WordField::Mo), p.Shown(WordField::Lu),
            p.Shown(WordField::Address1), p.Shown(WordField::Address2)};
}

// Goes through ViewOf, so it sees the ticks and the greying of the boxes as the interface presents
// them.
Options OptionsOf(const wb::Workbench& bench) {
    const wb::ControlView one = wb::ViewOf(bench, Control::one);
    const wb::ControlView two = wb::ViewOf(bench, Control::two);
    return {one.ticked, one.enabled, two.ticked, two.enabled};
}

// The two natural formats share О/У and differ in the rest: with О/У 0 the word offers MO, with
// О/У 1 it offers LU and Address 1 instead.
constexpr Groups kOperational{true, true, false, false, false};
constexpr Groups kControl{true, false, true, true, false};
// Forced formats hide О/У and show MO and LU together, which neither natural format does. All four
// remaining fields appear with two addresses and also with no option ticked.
constexpr Groups kForcedFour{false, true, true, true, true};
// Only the one-address option takes Address 2 away.
constexpr Groups kForcedOne{false, true, true, true, false};

// Natural addressing: neither box is ticked and neither can be clicked.
constexpr Options kNone{false, false, false, false};
// A ticked option withdraws the other one, so moving from two addresses to one takes two clicks:
// untick the first, then tick the second.
constexpr Options kTwoAddresses{false, false, true, true};
constexpr Options kOneAddress{true, true, false, false};
// Nothing is ticked, and both boxes are open to a click. The shown fields are then the same as
// with two addresses, so only the options tell the two states apart.
constexpr Options kNoOption{false, true, false, true};

// Uses the user's path and does not set state directly, so a click on a greyed option can be
// refused, as one case of the state table expects.
void Click(wb::Workbench& bench, Control c) {
    wb::UserClick(bench, c);
}

// A text typed into "О/У".
struct Ou {
    // Not owned. The cases pass string literals, which live as long as the program. The struct
    // gives typed texts a type of their own in the Move variant.
    const char32_t* text;
};
// One move of a case: a click, a shortcut or a text typed into "О/У".
using Move = std::variant<Control, wb::Shortcut, Ou>;

// Plays the moves in list order on one workbench, so each move acts on the state left by the one
// before. An empty list leaves the workbench as it started.
void Make(wb::Workbench& bench, const std::vector<Move>& moves) {
    for (const Move& move : moves) {
        // get_if gives null when the variant holds another type. The last branch takes Ou for
        // granted: a fourth alternative added to Move would end there, and std::get would throw
        // std::bad_variant_access.
        if (const Control* c = std::get_if<Control>(&move)) {
            Click(bench, *c);
        } else if (const wb::Shortcut* key = std::get_if<wb::Shortcut>(&move)) {
            wb::PressShortcut(bench, *key);
        } else {
            wb::UserEdit(bench, Entry::Edit34, std::get<Ou>(move).text);
        }
    }
}

// Each case names a path of moves and the complete state expected at its end. For example {prinud,
// two, one, one} ticks two addresses, unticks it, ticks one address, which hides Address 2, and
// unticks that again, which brings all four fields back with both boxes offered.
TEST(Addressing, EveryTransitionOfTheStateTable) {
    using enum Control;
    struct Case {
        const char* name;
        std::vector<Move> moves;
        // True when the est radio must be selected. The loop expects prinud to show the opposite,
        // so one flag covers both buttons.
        bool natural;
        Groups groups;
        Options options;
    } const cases[] = {
        {"start-up is natural, operational", {}, true, kOperational, kNone},
        {"О/У 1 gives natural, control", {Ou{U"1"}}, true, kControl, kNone},
        {"О/У back to 0 gives natural, operational",
         {Ou{U"1"}, Ou{U"0"}},
         true,
         kOperational,
         kNone},
        {"forced from natural gives two addresses", {prinud}, false, kForcedFour, kTwoAddresses},
        {"forced from natural control gives two addresses",
         {Ou{U"1"}, prinud},
         false,
         kForcedFour,
         kTwoAddresses},
        {"unticking two addresses gives no option", {prinud, two}, false, kForcedFour, kNoOption},
        {"ticking one address from no option", {prinud, two, one}, false, kForcedOne, kOneAddress},
        {"unticking one address gives no option again",
         {prinud, two, one, one},
         false,
         kForcedFour,
         kNoOption},
        {"ticking two addresses from no option",
         {prinud, two, two},
         false,
         kForcedFour,
         kTwoAddresses},
        {"a withdrawn option refuses the click", {prinud, one}, false, kForcedFour, kTwoAddresses},
        {"natural from forced two addresses, О/У 0", {prinud, est}, true, kOperational, kNone},
        {"natural from forced one address, О/У 1",
         {Ou{U"1"}, prinud, two, one, est},
         true,
         kControl,
         kNone},
        {"natural from forced no option", {prinud, two, est}, true, kOperational, kNone},
        {"Shift+F2 in one address: two ticked and offered, one ticked but greyed",
         {prinud, two, one, wb::Shortcut::ShiftF2},
         false,
         kForcedFour,
         Options{true, false, true, true}},
        {"Shift+F1 from forced selects natural",
         {prinud, wb::Shortcut::ShiftF1},
         true,
         kOperational,
         kNone},
    };
    for (const Case& c : cases) {
        // A new workbench for each case keeps the cases independent of their order in the table.
        wb::Workbench bench = wbtest::StartedWorkbench();
        Make(bench, c.moves);
        EXPECT_EQ(wb::ViewOf(bench, Control::est).ticked, c.natural) << c.name;
        EXPECT_EQ(wb::ViewOf(bench, Control::prinud).ticked, !c.natural) << c.name;
        EXPECT_EQ(ShownGroups(bench), c.groups) << c.name;
        EXPECT_EQ(OptionsOf(bench), c.options) << c.name;
        // The next-address rule reads the offered flags.
        EXPECT_EQ(wb::OneAddressRuleInForce(bench.machine.addressing), c.options.oneOffered)
            << c.name;
        // Offered, not ticked, decides the rule. With no option ticked both boxes are offered, so
        // both rules are expected to be in force at once.
        EXPECT_EQ(wb::TwoAddressRuleInForce(bench.machine.addressing), c.options.twoOffered)
            << c.name;
    }
}

// The texts have a fixed form from the start: one digit for О/У and six binary digits for MO.
TEST(Addressing, StartUpShowsOuZeroAndMoZeros) {
    const wb::Workbench bench = wbtest::StartedWorkbench();
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit34), U"0");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"000000");
    EXPECT_TRUE(wb::IsNatural(bench.machine.addressing));
}

TEST(Addressing, OuRuleSwitchesNaturalFormatsAndKeepsMo) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    // MO is typed first, while О/У 0 still shows its field. 000101 is binary 5, the value looked
    // for after the switch to the control format has hidden MO.
    wb::UserEdit(bench, Entry::Edit24, U"000101");
    wb::UserEdit(bench, Entry::Edit34, U"1");
    EXPECT_EQ(ShownGroups(bench), kControl);
    EXPECT_EQ(wb::FieldValue(bench.machine.CurrentWord, WordField::Mo), 5u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"000101");

    // Fills LU with 3 and Address 1 with 5, so that the return to О/У 0 has something to clear.
    // The two directions differ: going to 1 hides MO but keeps it, going to 0 hides LU and Address
    // 1 and clears them.
    wb::UserEdit(bench, Entry::Edit31, U"011");
    wb::UserEdit(bench, Entry::Edit32, U"101");
    wb::UserEdit(bench, Entry::Edit34, U"0");
    EXPECT_EQ(ShownGroups(bench), kOperational);
    EXPECT_EQ(bench.machine.CurrentWord.Bits(), wbtest::Word({.mo = 5}).Bits())
        << "LU and Address 1 cleared, MO kept";
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit31), U"000");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit32), U"00000000");

    // Showing the fields again does not bring back 011 and 101: the earlier clearing changed the
    // cells and the texts for good.
    wb::UserEdit(bench, Entry::Edit34, U"1");
    EXPECT_EQ(ShownGroups(bench), kControl);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit31), U"000");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit32), U"00000000");

    // An empty О/У text selects the operational format just as 0 does, and the entry stays empty
    // instead of being filled with a zero.
    wb::UserEdit(bench, Entry::Edit34, U"");
    EXPECT_EQ(ShownGroups(bench), kOperational);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit34), U"");
}

TEST(Addressing, ForcedFromNaturalControlClearsNothingAndKeepsTheOuBit) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wbtest::TypeWord(bench, {.ou = 1, .mo = 5, .lu = 3, .a1 = 7});
    // Stops the test if the word was not entered in full, since the later checks of what survives
    // would mean nothing. MO is 5 here although the control format does not show it.
    ASSERT_EQ(bench.machine.CurrentWord, wbtest::Word({.ou = 1, .mo = 5, .lu = 3, .a1 = 7}));
    Click(bench, Control::prinud);
    EXPECT_EQ(bench.machine.CurrentWord, wbtest::Word({.ou = 1, .mo = 5, .lu = 3, .a1 = 7}));
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit34), U"1");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"000101");
    // The forced format reveals MO with the 5 it held while hidden, and adds Address 2. О/У goes
    // the other way: its entry disappears while its bit and text stay at 1.
    for (Entry e : {Entry::Edit24, Entry::Edit31, Entry::Edit32, Entry::Edit33}) {
        EXPECT_TRUE(wb::EntryShown(bench, e)) << wb::InfoOf(e).name;
    }
    EXPECT_FALSE(wb::EntryShown(bench, Entry::Edit34));
}

TEST(Addressing, UntickingTwoAddressesKeepsAddress2Shown) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    Click(bench, Control::prinud);
    // Binary 5 marks Address 2, so that keeping the field and clearing it can be told apart below.
    wb::UserEdit(bench, Entry::Edit33, U"101");
    Click(bench, Control::two);
    EXPECT_TRUE(bench.panel.Shown(WordField::Address2));
    EXPECT_EQ(wb::FieldValue(bench.machine.CurrentWord, WordField::Address2), 5u);

    // Ticking one address is what withdraws Address 2, and the withdrawal clears the cells too.
    // Unticking it shows the field again with eight zeros, not with the earlier 5.
    Click(bench, Control::one);
    EXPECT_FALSE(bench.panel.Shown(WordField::Address2));
    EXPECT_EQ(wb::FieldValue(bench.machine.CurrentWord, WordField::Address2), 0u);
    Click(bench, Control::one);
    EXPECT_TRUE(bench.panel.Shown(WordField::Address2));
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit33), U"00000000");
}

TEST(Addressing, NaturalFromForcedClearsWhatTheFormatDoesNotShow) {
    struct Case {
        const char* name;
        // Used both for the text typed before forcing and for the bit in the typed word, and it
        // decides which natural format the case returns to.
        unsigned ou;
        wb::MicroInstruction after;
    } const cases[] = {
        {"О/У 1 clears MO and Address 2, keeps LU and Address 1", 1,
         wbtest::Word({.ou = 1, .lu = 3, .a1 = 7})},
        {"О/У 0 clears LU, Address 1 and Address 2, keeps MO", 0, wbtest::Word({.mo = 5})},
    };
    for (const Case& c : cases) {
        wb::Workbench bench = wbtest::StartedWorkbench();
        // О/У has to be typed before the click on prinud, because the forced format hides its
        // entry. The other fields follow afterwards, when all four are shown and can hold a value
        // together.
        wb::UserEdit(bench, Entry::Edit34, c.ou == 1 ? U"1" : U"0");
        Click(bench, Control::prinud);
        wbtest::TypeWord(bench, {.ou = c.ou, .mo = 5, .lu = 3, .a1 = 7, .a2 = 9});
        ASSERT_EQ(bench.machine.CurrentWord,
                  wbtest::Word({.ou = c.ou, .mo = 5, .lu = 3, .a1 = 7, .a2 = 9}))
            << c.name;
        // Returning to natural picks the format from the О/У bit and clears the fields that format
        // lacks. With О/У 1 the word 5, 3, 7, 9 keeps LU 3 and Address 1 7; with О/У 0 it keeps
        // only MO 5.
        Click(bench, Control::est);
        EXPECT_EQ(bench.machine.CurrentWord, c.after) << c.name;
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit33), U"00000000") << c.name;
        // Address 2 belongs to neither natural format and is checked for both cases; the other
        // cleared texts depend on О/У.
        if (c.ou == 1) {
            EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"000000") << c.name;
        } else {
            EXPECT_EQ(bench.panel.TextOf(Entry::Edit31), U"000") << c.name;
            EXPECT_EQ(bench.panel.TextOf(Entry::Edit32), U"00000000") << c.name;
        }
    }
}

TEST(Addressing, ClickOnTheSelectedRadioChangesNothingButShiftF1RunsTheRuleAgain) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wbtest::TypeWord(bench, {.ou = 1, .mo = 5, .lu = 3});
    // Natural is already selected, so the click must not run the selection again; if it did, the
    // hidden MO value 5 would be lost, as the shortcut below shows.
    Click(bench, Control::est);
    EXPECT_EQ(bench.machine.CurrentWord, wbtest::Word({.ou = 1, .mo = 5, .lu = 3}));

    wb::PressShortcut(bench, wb::Shortcut::ShiftF1);
    EXPECT_EQ(bench.machine.CurrentWord, wbtest::Word({.ou = 1, .lu = 3}))
        << "the control format withdraws MO, and SelectNatural clears it";
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"000000");
}

TEST(Addressing, ShiftF2InOneAddressPutsTheTwoAddressRuleAloneInForce) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    Click(bench, Control::prinud);
    Click(bench, Control::two);
    Click(bench, Control::one);
    // Before the key, one address is ticked and two addresses is greyed. The key turns the offer
    // round without removing the first tick, so a ticked box alone does not mean that its rule
    // applies.
    wb::PressShortcut(bench, wb::Shortcut::ShiftF2);
    EXPECT_TRUE(wb::TwoAddressRuleInForce(bench.machine.addressing));
    EXPECT_FALSE(wb::OneAddressRuleInForce(bench.machine.addressing));
    EXPECT_TRUE(wb::EntryShown(bench, Entry::Edit33));
}

// This workbench's choice: under natural addressing no forced rule comes into force.
TEST(Addressing, ShiftF3AndShiftF4DoNothingUnderNaturalAddressing) {
    // Each key gets its own workbench, so an effect of the first cannot hide or cause one of the
    // second.
    for (wb::Shortcut key : {wb::Shortcut::ShiftF3, wb::Shortcut::ShiftF4}) {
        wb::Workbench bench = wbtest::StartedWorkbench();
        wb::PressShortcut(bench, key);
        EXPECT_EQ(OptionsOf(bench), kNone);
        EXPECT_EQ(ShownGroups(bench), kOperational);
        EXPECT_FALSE(wb::OneAddressRuleInForce(bench.machine.addressing));
        EXPECT_FALSE(wb::TwoAddressRuleInForce(bench.machine.addressing));
    }
}

TEST(Addressing, ShiftF3AndShiftF4RunTheirRuleUnderForcedAddressingWithoutToggling) {
    // Shift+F2 in one address leaves "с одним адресом" ticked: Shift+F3 applies it again.
    wb::Workbench bench = wbtest::StartedWorkbench();
    Click(bench, Control::prinud);
    Click(bench, Control::two);
    Click(bench, Control::one);
    wb::PressShortcut(bench, wb::Shortcut::ShiftF2);
    // Shift+F2 has brought Address 2 back, so it can take a value. The 5 typed here shows that
    // Shift+F3 clears the field as well as hiding it.
    wb::UserEdit(bench, Entry::Edit33, U"101");
    wb::PressShortcut(bench, wb::Shortcut::ShiftF3);
    // Both boxes end up ticked and greyed: Shift+F2 withdrew the first, and Shift+F3 now withdraws
    // the second without offering the first again.
    EXPECT_EQ(OptionsOf(bench), (Options{true, false, true, false}));
    EXPECT_FALSE(bench.panel.Shown(WordField::Address2));
    EXPECT_EQ(wb::FieldValue(bench.machine.CurrentWord, WordField::Address2), 0u);
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit33), U"00000000");

    // In no option, neither key ticks its box.
    wb::Workbench other = wbtest::StartedWorkbench();
    Click(other, Control::prinud);
    Click(other, Control::two);
    wb::PressShortcut(other, wb::Shortcut::ShiftF3);
    wb::PressShortcut(other, wb::Shortcut::ShiftF4);
    EXPECT_EQ(OptionsOf(other), kNoOption);
    EXPECT_EQ(ShownGroups(other), kForcedFour);
}

// This workbench's choice: under forced addressing a change of the hidden О/У bit only
// follows in its hidden text; the forced format keeps every field shown.
TEST(Addressing, OuBitChangeUnderForcedAddressingKeepsTheForcedFormat) {
    using enum Control;
    // The two words differ only in the О/У bit, so any difference between the loading cases comes
    // from that bit.
    const wb::MicroInstruction ouZero = wbtest::Word({.mo = 2, .lu = 5, .a1 = 9});
    const wb::MicroInstruction ouOne = wbtest::Word({.ou = 1, .mo = 2, .lu = 5, .a1 = 9});
    struct Case {
        const char* name;
        unsigned ouBefore;
        wb::MicroInstruction word1; // microprogram word 1
        std::vector<Move> moves;
        unsigned ouAfter;
    } const cases[] = {
        {"reset with the bit at 1", 1, {}, {wb::Shortcut::CtrlR}, 0},
        {"initial setting with the bit at 1", 1, {}, {zap, nah}, 0},
        {"loading a word whose bit is 0", 1, ouZero, {zap, mk0, ff}, 0},
        {"loading a word whose bit is 1", 0, ouOne, {zap, mk0, ff}, 1},
    };
    for (const Case& c : cases) {
        wb::Workbench bench = wbtest::StartedWorkbench();
        // Typed while О/У is still shown; after prinud its entry is hidden, and the bit changes
        // only through the moves of the case.
        wb::UserEdit(bench, Entry::Edit34, c.ouBefore == 1 ? U"1" : U"0");
        Click(bench, Control::prinud);
        // Written straight into memory so that storing it does not disturb the current word. The
        // moves zap, mk0, ff then load word 1.
        bench.machine.MicroMemory[1] = c.word1;
        Make(bench, c.moves);
        EXPECT_EQ(bench.machine.CurrentWord.Cell(25), static_cast<int>(c.ouAfter)) << c.name;
        EXPECT_EQ(bench.panel.TextOf(Entry::Edit34), c.ouAfter == 1 ? U"1" : U"0") << c.name;
        // Following the О/У rule here would give an operational or control format, so all four
        // fields still shown means that the rule did not run.
        EXPECT_EQ(ShownGroups(bench), kForcedFour) << c.name;
        EXPECT_EQ(OptionsOf(bench), kTwoAddresses) << c.name;
    }
}

TEST(Addressing, LoadedWordIsShownAsStoredUnderForcedAddressing) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::UserEdit(bench, Entry::Edit34, U"1");
    Click(bench, Control::prinud);
    // О/У is left at 0 although 1 was typed above, so the comparison after loading also proves
    // that the hidden bit was overwritten.
    const wb::MicroInstruction stored = wbtest::Word({.mo = 2, .lu = 5, .a1 = 9, .a2 = 4});
    bench.machine.MicroMemory[1] = stored;
    Click(bench, Control::zap);
    Click(bench, Control::mk0);
    Click(bench, Control::ff);
    EXPECT_EQ(bench.machine.CurrentWord, stored);
    // The texts are padded to the width of each field: MO 2 in six digits, LU 5 in three, the
    // addresses 9 and 4 in eight.
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit24), U"000010");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit31), U"101");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit32), U"00001001");
    EXPECT_EQ(bench.panel.TextOf(Entry::Edit33), U"00000100");
}

} // namespace
