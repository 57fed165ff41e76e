// The logical conditions X1..X3: terms from the designer's grid, formula texts, evaluation.
#include "conditions.h"
#include "machine_state.h"
#include "session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

using wb::TermSource;

// Grid positions, 0-based, by row and bit: the designer's scan order.
constexpr int A(int bit) {
    // Row A takes positions 0 to 7, with bit running from 0 to 7 and bit 0 being the most
    // significant.
    return bit;
}
constexpr int B(int bit) {
    // Row B takes 8 to 15. Row C follows at 16 to 23 and has no helper, so the cases write it as
    // 16 + bit.
    return 8 + bit;
}
constexpr int Ct1(int bit) {
    // Counter rows are five wide, so bit runs from 0 to 4 here and in the three helpers below; a
    // larger bit would land in the next row.
    return 24 + bit;
}
constexpr int NotCt1(int bit) {
    return 29 + bit;
}
constexpr int Ct2(int bit) {
    return 34 + bit;
}
constexpr int NotCt2(int bit) {
    return 39 + bit;
}

// The braces start every position at false, so an empty list means an empty condition. Positions
// must lie in 0 to 43; a repeated one changes nothing.
wb::SelectionGrid Grid(std::initializer_list<int> positions) {
    wb::SelectionGrid grid{};
    for (int p : positions) {
        grid[static_cast<std::size_t>(p)] = true;
    }
    return grid;
}

wb::SelectionGrid AllPositions() {
    wb::SelectionGrid grid{};
    grid.fill(true);
    return grid;
}

// "не" in Cyrillic, then Latin CT.
constexpr std::string_view kNot = "\u043D\u0435";

TEST(TermSource, NamesKeepTheirScripts) {
    struct Case {
        TermSource source;
        std::string name;
    } const cases[] = {
        {TermSource::RgA, "A"},
        {TermSource::RgB, "B"},
        {TermSource::RgC, "C"},
        {TermSource::Ct1, "CT1"},
        {TermSource::Ct1Inverted, std::string(kNot) + "CT1"},
        {TermSource::Ct2, "CT2"},
        {TermSource::Ct2Inverted, std::string(kNot) + "CT2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wb::ToUtf8(wb::TermSourceName(c.source)), c.name) << static_cast<int>(c.source);
    }
    // Compares raw bytes, independent of how kNot is spelled. The literal is split because C is a
    // hex digit: joined up, the last escape would swallow it and read as \xB5C.
    EXPECT_EQ(wb::ToUtf8(wb::TermSourceName(TermSource::Ct1Inverted)), "\xD0\xBD\xD0\xB5"
                                                                       "CT1")
        << "Cyrillic н, е as UTF-8, then Latin C, T";
}

// A term counts its bits from 1, while grid positions and formula texts count from 0. Position 23
// is bit 23 - 16 + 1 = 8 of RG C, though its text is C[7].
TEST(Accept, PositionsGiveTheirTermsInScanOrder) {
    struct Case {
        int position;
        wb::ConditionTerm term;
    } const cases[] = {
        {0, {TermSource::RgA, 1}},          {7, {TermSource::RgA, 8}},
        {8, {TermSource::RgB, 1}},          {23, {TermSource::RgC, 8}},
        {24, {TermSource::Ct1, 1}},         {28, {TermSource::Ct1, 5}},
        {29, {TermSource::Ct1Inverted, 1}}, {34, {TermSource::Ct2, 1}},
        {39, {TermSource::Ct2Inverted, 1}}, {43, {TermSource::Ct2Inverted, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wb::TermAtPosition(c.position), c.term) << "position " << c.position;
    }
}

TEST(TermText, NamesEachPositionBySourceAndBit) {
    struct Case {
        int position;
        std::string text;
    } const cases[] = {
        {0, "A[0]"},    {7, "A[7]"},
        {8, "B[0]"},    {23, "C[7]"},
        {24, "CT1[0]"}, {29, std::string(kNot) + "CT1[0]"},
        {34, "CT2[0]"}, {43, std::string(kNot) + "CT2[4]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wb::ToUtf8(wb::TermText(c.position)), c.text) << "position " << c.position;
    }
}

// Terms are joined by & without spaces, in grid order. Grid({16 + 7, Ct2(0)}) selects positions 23
// and 34, hence C[7] before CT2[0].
TEST(Accept, FormulaTextsFollowTheGrid) {
    struct Case {
        const char* name;
        wb::SelectionGrid grid;
        std::string formula;
    } const cases[] = {
        {"nothing selected gives the empty text", Grid({}), ""},
        {"only CT1 bit 2", Grid({Ct1(2)}), "CT1[2]"},
        {"bits from four rows", Grid({A(0), A(7), B(3), NotCt2(4)}),
         "A[0]&A[7]&B[3]&" + std::string(kNot) + "CT2[4]"},
        {"a plain and an inverted bit of CT1", Grid({Ct1(4), NotCt1(0)}),
         "CT1[4]&" + std::string(kNot) + "CT1[0]"},
        {"RG C bit 7 and CT2 bit 0", Grid({16 + 7, Ct2(0)}), "C[7]&CT2[0]"},
    };
    for (const Case& c : cases) {
        wb::ConditionSet set;
        // Accept takes one grid for each of the three conditions. FormulaText numbers them from 1,
        // whereas the conditions array is indexed from 0.
        wb::Accept(set, {c.grid, Grid({}), Grid({})});
        EXPECT_EQ(wb::ToUtf8(wb::FormulaText(set, 1)), c.formula) << c.name;
        EXPECT_EQ(wb::FormulaText(set, 2), U"") << c.name;
    }
}

TEST(Accept, AllFortyFourPositionsGiveFortyFourTerms) {
    wb::ConditionSet set;
    wb::Accept(set, {AllPositions(), Grid({}), Grid({})});
    const std::string text = wb::ToUtf8(wb::FormulaText(set, 1));
    const std::string tail = std::string(kNot) + "CT2[3]&" + std::string(kNot) + "CT2[4]";
    // Three registers of eight bits and four counter rows of five give 24 + 20 = 44 terms, and so
    // 43 separators.
    EXPECT_EQ(set.conditions[0].termCount, 44);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(text.rfind("A[0]&A[1]&A[2]&", 0), 0u) << text;
    // This must stop the test on a short text: the unsigned subtraction below would wrap, and
    // substr throws when its start lies past the end.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '&'), 43);
    EXPECT_EQ(text.find(' '), std::string::npos);
}

TEST(Accept, SecondAcceptHoldsExactlyTheNewSelection) {
    wb::MachineState m;
    // The first selection is deliberately larger than the second, so leftovers from it would show
    // in the texts, the count or the evaluation.
    wb::Accept(m.conditions, {AllPositions(), Grid({A(0)}), Grid({Ct2(1)})});
    wb::Accept(m.conditions, {Grid({B(3)}), Grid({}), Grid({Ct2(1)})});
    EXPECT_EQ(wb::FormulaText(m.conditions, 1), U"B[3]");
    EXPECT_EQ(m.conditions.conditions[0].termCount, 1);
    EXPECT_EQ(wb::FormulaText(m.conditions, 2), U"");
    EXPECT_EQ(wb::FormulaText(m.conditions, 3), U"CT2[1]");

    // 16 is 00010000, which sets B[3], and 128 sets A[0]. With these values a surviving term of
    // the first selection would turn condition 1 false, and a surviving A[0] would turn condition
    // 2 true.
    wb::StoreValue(16, m.RgB);
    wb::StoreValue(128, m.RgA);
    EXPECT_TRUE(wb::Evaluate(m, 1)) << "only B[3] is left of the 44 terms";
    EXPECT_FALSE(wb::Evaluate(m, 2)) << "A[0] is gone: an empty condition is false";
}

TEST(Evaluate, ConditionIsTheAndOfItsTerms) {
    // Registers a case does not name stay 0, so the case shows just the values that matter.
    // Register bit n weighs 128 >> n and counter bit n weighs 16 >> n.
    struct Regs {
        unsigned a = 0, b = 0, c = 0, ct1 = 0, ct2 = 0;
    };
    // In the case of several rows, A 128 sets A[0], B 1 sets B[7], and CT1 2 sets CT1[3] while
    // leaving CT1[4] clear. CT2 0 satisfies the inverted term; CT2 16 sets CT2[0], and that alone
    // makes the result false.
    struct Case {
        const char* name;
        Regs regs;
        wb::SelectionGrid grid;
        bool expected;
    } const cases[] = {
        {"no term is false, whatever the registers",
         {.a = 255, .b = 255, .c = 255, .ct1 = 31, .ct2 = 31},
         Grid({}),
         false},
        {"A 129: A[0]&A[7] holds", {.a = 129}, Grid({A(0), A(7)}), true},
        {"A 129: A[0]&A[6] fails", {.a = 129}, Grid({A(0), A(6)}), false},
        {"CT1 0: неCT1[0]&неCT1[4] holds", {.ct1 = 0}, Grid({NotCt1(0), NotCt1(4)}), true},
        {"CT1 0: CT1[4] fails", {.ct1 = 0}, Grid({Ct1(4)}), false},
        {"B 16: B[3] holds, bit 3 weighs 16", {.b = 16}, Grid({B(3)}), true},
        {"C 1: C[7] holds, bit 7 weighs 1", {.c = 1}, Grid({16 + 7}), true},
        {"CT1 16: CT1[0] holds, bit 0 weighs 16", {.ct1 = 16}, Grid({Ct1(0)}), true},
        {"CT2 1: CT2[4] holds", {.ct2 = 1}, Grid({Ct2(4)}), true},
        {"CT2 1: неCT2[4] fails", {.ct2 = 1}, Grid({NotCt2(4)}), false},
        {"CT2 0: неCT2[4] holds", {.ct2 = 0}, Grid({NotCt2(4)}), true},
        {"all 44 terms are always false",
         {.a = 255, .b = 255, .c = 255, .ct1 = 31, .ct2 = 31},
         AllPositions(),
         false},
        {"a CT1 bit chosen plain and inverted is false",
         {.ct1 = 4},
         Grid({Ct1(2), NotCt1(2)}),
         false},
        {"a register bit reads the register, not a counter",
         {.a = 0, .ct1 = 31, .ct2 = 31},
         Grid({A(7)}),
         false},
        {"a counter bit reads the counter, not a register",
         {.a = 255, .ct1 = 0},
         Grid({Ct1(4)}),
         false},
        {"terms of several rows all hold",
         {.a = 128, .b = 1, .ct1 = 2, .ct2 = 0},
         Grid({A(0), B(7), Ct1(3), NotCt1(4), NotCt2(0)}),
         true},
        {"one failing term of several is enough",
         {.a = 128, .b = 1, .ct1 = 2, .ct2 = 16},
         Grid({A(0), B(7), Ct1(3), NotCt1(4), NotCt2(0)}),
         false},
    };
    for (const Case& c : cases) {
        wb::MachineState m;
        wb::StoreValue(c.regs.a, m.RgA);
        wb::StoreValue(c.regs.b, m.RgB);
        wb::StoreValue(c.regs.c, m.RgC);
        wb::StoreValue(c.regs.ct1, m.Ct1);
        wb::StoreValue(c.regs.ct2, m.Ct2);
        // The same grid in each of the three conditions: each is evaluated on its own.
        wb::Accept(m.conditions, {c.grid, Grid({}), c.grid});
        EXPECT_EQ(wb::Evaluate(m, 1), c.expected) << c.name;
        // The middle condition got an empty grid, so it has to stay false even when both its
        // neighbours hold.
        EXPECT_FALSE(wb::Evaluate(m, 2)) << c.name;
        EXPECT_EQ(wb::Evaluate(m, 3), c.expected) << c.name;
    }
}

// The designer's boxes in the order a student ticks them; the main window shows the texts.
TEST(Designer, TickOrderDoesNotChangeTheTermOrder) {
    wb::Workbench bench = wbtest::StartedWorkbench();
    wb::UserClick(bench, wb::Control::SpeedButton3);
    // The remaining steps work inside the designer window, so the test stops here if it did not
    // open.
    ASSERT_TRUE(bench.panel.IsOpen(wb::Window::TForm4));
    EXPECT_FALSE(bench.panel.mainEnabled);
    // The conditions are numbered from 0 in this call. Position 43 is ticked before position 0 on
    // purpose, yet the text must come out as A[0] first.
    wb::DesignerBoxClick(bench, 0, NotCt2(4));
    wb::DesignerBoxClick(bench, 0, A(0));
    wb::DesignerBoxClick(bench, 1, Ct1(2));
    // The window's button takes over the ticks: the three formula fields are filled, the window
    // closes and the main window is enabled again.
    wb::WindowButtonClick(bench, wb::Window::TForm4);

    EXPECT_EQ(bench.panel.TextOf(wb::Entry::Edit14),
              wb::FromUtf8("A[0]&" + std::string(kNot) + "CT2[4]"));
    EXPECT_EQ(bench.panel.TextOf(wb::Entry::Edit15), U"CT1[2]");
    EXPECT_EQ(bench.panel.TextOf(wb::Entry::Edit16), U"");
    EXPECT_TRUE(bench.panel.mainEnabled);
    EXPECT_FALSE(bench.panel.IsOpen(wb::Window::TForm4));

    // Reopened, the ticks are still there; clearing them all empties the three fields.
    wb::UserClick(bench, wb::Control::SpeedButton3);
    // A click flips a box, so repeating the same three clicks unticks them. Had the reopened
    // window lost its ticks, these clicks would set them again and the formulas would return
    // instead of emptying.
    wb::DesignerBoxClick(bench, 0, NotCt2(4));
    wb::DesignerBoxClick(bench, 0, A(0));
    wb::DesignerBoxClick(bench, 1, Ct1(2));
    wb::WindowButtonClick(bench, wb::Window::TForm4);
    EXPECT_EQ(bench.panel.TextOf(wb::Entry::Edit14), U"");
    EXPECT_EQ(bench.panel.TextOf(wb::Entry::Edit15), U"");
}

} // namespace
