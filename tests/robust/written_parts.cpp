/*
 * Tells whether an event changed only what its action may write. A snapshot from before the event
 * is compared with the bench after it, and the differences become a 64-bit set: one bit for each
 * part of the state, then one for each entry's text. Removing the set allowed to the action leaves
 * the stray changes, of which the lowest is named in the failure. The snapshot has to be taken
 * before the event is applied; nothing is remembered here between calls. A new part of the state
 * needs an enumerator, a name, a compare and a place among the permissions.
 */
#include "written_parts.h"

#include "reference_readings.h"

#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace wb::robust {

namespace {

// An enumerator's value is both its bit position and its index in kPartNames, so the two lists
// must keep the same order.
enum class StatePart : std::uint8_t {
    Registers,
    Constants,
    DataInput,
    MainMemory,
    DataEntryAddress,
    MicroMemory,
    MicroAddress,
    CurrentWord,
    StopFlag,
    Conditions,
    Addressing,
    Enabled,
    ModeTicks,
    Groups,
    Windows,
    MainEnabled,
    Exit,
    Designer,
    Listing,
};
// Must equal the number of enumerators: Listing is 18, so entry bits start at 19. A smaller count
// would let entry bits overlap the parts. A 64-bit set leaves room for 45 entries.
constexpr int kPartCount = 19;
// A name missing at the end would still compile and leave an empty string in the report.
constexpr std::array<std::string_view, kPartCount> kPartNames{
    "registers and counters",
    "constant inputs",
    "DataInput",
    "MainMemory",
    "DataEntryAddress",
    "MicroMemory",
    "MicroAddress",
    "CurrentWord",
    "StopFlag",
    "conditions",
    "addressing type",
    "enabled states",
    "mode boxes",
    "shown field groups",
    "secondary windows",
    "main window enabled",
    "exit",
    "designer boxes",
    "listing",
};

using Parts = std::uint64_t;
// The 1 is widened before the shift because entry bits go past 31: an entry of value 13 already
// lands on bit 32.
constexpr Parts Bit(StatePart part) {
    return Parts{1} << static_cast<unsigned>(part);
}
constexpr Parts Bit(Entry entry) {
    return Parts{1} << (kPartCount + static_cast<unsigned>(entry));
}
constexpr Parts Bits(std::initializer_list<StatePart> parts, std::initializer_list<Entry> entries) {
    Parts bits = 0;
    for (StatePart part : parts) {
        bits |= Bit(part);
    }
    for (Entry entry : entries) {
        bits |= Bit(entry);
    }
    return bits;
}

// Reverses the two Bit functions: bit 4 is DataEntryAddress, while bit 21 is the text of the entry
// whose value is 2.
std::string NameOfBit(unsigned bit) {
    if (bit < kPartCount) {
        return std::string(kPartNames[bit]);
    }
    return "text of " + std::string(InfoOf(static_cast<Entry>(bit - kPartCount)).name);
}

constexpr Parts kFieldTexts =
    Bits({}, {Entry::Edit34, Entry::Edit24, Entry::Edit31, Entry::Edit32, Entry::Edit33});
constexpr Parts kRegisterViews =
    Bits({}, {Entry::Edit2, Entry::Edit3, Entry::Edit4, Entry::Edit5, Entry::Edit6});
constexpr Parts kMemoryViews = Bits({}, {Entry::Edit7, Entry::Edit13});
// The О/У rule may hide and show groups and clear "ЛУ" and "Адрес 1" wherever the bit changes.
constexpr Parts kWordChange = kFieldTexts | Bits({StatePart::CurrentWord, StatePart::Groups}, {});

// The writers of each part of the state, by action.
Parts Allowed(const Effect& effect) {
    // These are permissions, not duties: an action that writes less than its set passes. An action
    // without a case reaches the final return of 0, so any change it makes is reported as stray.
    switch (effect.action) {
    case Action::Nothing:
        return 0;
    case Action::EditField:
        // Narrower than kWordChange on purpose of the check: typing here may clear Edit31 and
        // Edit32, but the texts of Edit24 and Edit33 must stay.
        if (effect.entry == Entry::Edit34) {
            return Bits({StatePart::CurrentWord, StatePart::Groups},
                        {Entry::Edit34, Entry::Edit31, Entry::Edit32});
        }
        return Bit(StatePart::CurrentWord) | Bit(effect.entry);
    case Action::EditData:
        // Under this action Edit30 feeds DataInput, and the remaining entries feed the constants.
        return Bit(effect.entry) |
               Bit(effect.entry == Entry::Edit30 ? StatePart::DataInput : StatePart::Constants);
    case Action::EditView:
        return Bit(effect.entry);
    case Action::Tick:
        return kWordChange | kRegisterViews | kMemoryViews |
               Bits({StatePart::MicroMemory, StatePart::MainMemory, StatePart::DataEntryAddress,
                     StatePart::DataInput, StatePart::MicroAddress, StatePart::StopFlag,
                     StatePart::Registers, StatePart::Enabled, StatePart::Windows,
                     StatePart::MainEnabled},
                    {Entry::Edit30, Entry::Edit1});
    case Action::Auto:
        // Not the four field texts: the run leaves them as they were.
        return kRegisterViews | kMemoryViews |
               Bits({StatePart::Registers, StatePart::MainMemory, StatePart::MicroAddress,
                     StatePart::CurrentWord, StatePart::StopFlag, StatePart::Groups,
                     StatePart::Enabled, StatePart::Windows, StatePart::MainEnabled},
                    {Entry::Edit34, Entry::Edit1});
    case Action::Forward:
    case Action::Back:
        return kWordChange |
               Bits({StatePart::DataEntryAddress, StatePart::DataInput, StatePart::MicroAddress},
                    {Entry::Edit30, Entry::Edit7, Entry::Edit13, Entry::Edit1});
    case Action::InitialSetting:
        return kWordChange | Bits({StatePart::MicroAddress, StatePart::DataEntryAddress},
                                  {Entry::Edit1, Entry::Edit7, Entry::Edit13});
    case Action::Reset:
        // Neither memory nor DataEntryAddress is permitted, so a reset has to leave them as they
        // were.
        return kWordChange | kRegisterViews |
               Bits({StatePart::Enabled, StatePart::Registers, StatePart::MicroAddress},
                    {Entry::Edit1});
    case Action::ModeBox:
        return Bits({StatePart::ModeTicks, StatePart::Enabled}, {});
    case Action::Natural:
    case Action::Forced:
    case Action::OneAddress:
    case Action::TwoAddress:
        return kWordChange | Bit(StatePart::Addressing);
    case Action::Open:
        return Bits({StatePart::Windows, StatePart::MainEnabled, StatePart::Listing}, {});
    case Action::Exit:
        return Bit(StatePart::Exit);
    case Action::DesignerBox:
        return Bit(StatePart::Designer);
    case Action::Close:
        // Conditions may be written by this action alone. The designer's boxes are not included,
        // so closing must not alter them.
        return Bits({StatePart::Windows, StatePart::MainEnabled, StatePart::Conditions},
                    {Entry::Edit14, Entry::Edit15, Entry::Edit16});
    }
    return 0;
}

// Byte compares: in the debug build the element-wise ones cost more than the step they check.
bool SameText(const Text& a, const Text& b) {
    // The sizes are compared first because memcmp reads a.size() characters from both texts.
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), a.size() * sizeof(char32_t)) == 0;
}
template <typename T, std::size_t N>
bool SameArray(const std::array<T, N>& a, const std::array<T, N>& b) {
    // Bytes stand for values only if the elements are plainly copyable and the array adds no bytes
    // of its own. T should also have no padding, whose bytes would take part in the compare.
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) * N == sizeof(a));
    return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
}

bool SameConditions(const ConditionSet& a, const ConditionSet& b) {
    for (std::size_t x = 0; x < kConditionCount; ++x) {
        const Condition& p = a.conditions[x];
        const Condition& q = b.conditions[x];
        // The whole terms array is compared, whatever termCount is, so a difference in a slot past
        // the count is a change too.
        if (p.termCount != q.termCount || !SameArray(p.terms, q.terms) || p.formula != q.formula) {
            return false;
        }
    }
    return true;
}

bool SameAddressing(const AddressingMode& a, const AddressingMode& b) {
    return a.kind == b.kind && a.oneAddress.ticked == b.oneAddress.ticked &&
           a.oneAddress.offered == b.oneAddress.offered &&
           a.twoAddress.ticked == b.twoAddress.ticked &&
           a.twoAddress.offered == b.twoAddress.offered;
}

Parts Changed(const Observed& o, const Workbench& bench) {
    const MachineState& a = o.machine;
    const MachineState& b = bench.machine;
    const Panel& p = bench.panel;
    Parts changed = 0;
    // Every part is compared, with no early exit: a permitted difference found first must not hide
    // a stray one found later.
    const auto note = [&changed](bool differs, StatePart part) {
        if (differs) {
            changed |= Bit(part);
        }
    };
    note(a.RgA != b.RgA || a.RgB != b.RgB || a.RgC != b.RgC || a.Ct1 != b.Ct1 || a.Ct2 != b.Ct2,
         StatePart::Registers);
    note(a.ConstA != b.ConstA || a.ConstB != b.ConstB || a.ConstC != b.ConstC ||
             a.ConstCt1 != b.ConstCt1 || a.ConstCt2 != b.ConstCt2,
         StatePart::Constants);
    note(a.DataInput != b.DataInput, StatePart::DataInput);
    note(!SameArray(a.MainMemory, b.MainMemory), StatePart::MainMemory);
    note(a.DataEntryAddress != b.DataEntryAddress, StatePart::DataEntryAddress);
    note(!SameArray(a.MicroMemory, b.MicroMemory), StatePart::MicroMemory);
    note(a.MicroAddress != b.MicroAddress, StatePart::MicroAddress);
    note(a.CurrentWord != b.CurrentWord, StatePart::CurrentWord);
    note(a.StopFlag != b.StopFlag, StatePart::StopFlag);
    note(!SameConditions(a.conditions, b.conditions), StatePart::Conditions);
    note(!SameAddressing(a.addressing, b.addressing), StatePart::Addressing);
    note(o.enabled != p.enabled, StatePart::Enabled);
    note(o.modeTicks != ModeTicks(p), StatePart::ModeTicks);
    note(o.groupShown != p.groupShown, StatePart::Groups);
    note(o.windowShown != p.windowShown || o.openCount != p.openCount, StatePart::Windows);
    note(o.mainEnabled != p.mainEnabled, StatePart::MainEnabled);
    note(o.exitRequested != p.exitRequested, StatePart::Exit);
    note(o.designer != p.designer, StatePart::Designer);
    // The snapshot holds the number of lines, so the listing counts as changed when that number
    // differs.
    note(o.listingLines != p.listing.size(), StatePart::Listing);
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        if (!SameText(o.texts[i], p.Texts()[i])) {
            // Equals Bit(Entry) for the entry of value i, which requires the texts to be stored in
            // the order of Entry.
            changed |= Parts{1} << (kPartCount + i);
        }
    }
    return changed;
}

} // namespace

bool ChangedAnything(const Observed& before, const Workbench& after) {
    return Changed(before, after) != 0;
}

std::string StrayChange(const Observed& before, const Effect& effect, const Workbench& after) {
    // If a ModeBox event changes the boxes, the enabled states and a register, bits 12, 11 and 0
    // are set; the action permits 12 and 11, and bit 0 is reported as "registers and counters".
    const Parts stray = Changed(before, after) & ~Allowed(effect);
    if (stray == 0) {
        return {};
    }
    unsigned bit = 0;
    // Ends because stray is not 0 here. Going upward names a part of the state before any entry
    // text.
    while ((stray & (Parts{1} << bit)) == 0) {
        ++bit;
    }
    return Fail("an event changed what its action does not write",
                NameOfBit(bit) + " changed by " + std::string(NameOf(effect.action)));
}

std::array<bool, 4> ModeTicks(const Panel& p) {
    // The snapshot's modeTicks is compared with this array as a whole, so both must use this
    // order.
    return {p.zapTicked, p.vjpTicked, p.mk0Ticked, p.opTicked};
}

} // namespace wb::robust
