// What each step lights in the diagram: one row per microoperation, per next-address case, per
// condition and per kind of step, each in the order of its enum, so that a new one without its
// row does not compile.
#include "diagram_layout.h"

#include <algorithm>

namespace wblayout {

namespace {

using wb::MicroOpKind;
using wb::NextWhy;
using wb::StepKind;

// The microoperations that pass through a function: its wires in and out, and the decoder's
// signals.
constexpr std::array kOpRows{
    OpRow{MicroOpKind::LoadA, {"ConstA"}, {"RgA"}, {"ConstA-RgA", "Signals"}},
    OpRow{MicroOpKind::LoadB, {"ConstB"}, {"RgB"}, {"ConstB-RgB", "Signals"}},
    OpRow{MicroOpKind::LoadC, {"ConstC"}, {"RgC"}, {"ConstC-RgC", "Signals"}},
    OpRow{MicroOpKind::LoadCt1, {"ConstCt1"}, {"Ct1"}, {"ConstCt1-Ct1", "Signals"}},
    OpRow{MicroOpKind::LoadCt2, {"ConstCt2"}, {"Ct2"}, {"ConstCt2-Ct2", "Signals"}},
    OpRow{MicroOpKind::CopyAToB, {"RgA"}, {"RgB"}, {"Copy", "RgA-Copy", "Copy-RgB", "Signals"}},
    OpRow{MicroOpKind::IncCt1,
          {"Ct1"},
          {"Ct1"},
          {"Counter", "Ct1-Counter", "Counter-Ct1", "Signals"}},
    OpRow{MicroOpKind::ShiftRightA,
          {"RgA"},
          {"RgA"},
          {"ShiftA", "RgA-ShiftA", "ShiftA-RgA", "Signals"}},
    OpRow{MicroOpKind::IncB, {"RgB"}, {"RgB"}, {"IncDec", "RgB-IncDec", "IncDec-RgB", "Signals"}},
    OpRow{MicroOpKind::XorLowIntoA,
          {"RgA", "RgB"},
          {"RgA"},
          {"Logic", "RgA-Logic", "RgB-Logic", "Logic-RgA", "Signals"}},
    OpRow{MicroOpKind::WriteMemory,
          {"Ct1", "RgA"},
          {"MainMemory"},
          {"Aop", "RgOp", "Ct1-Aop", "RgA-RgOp", "Aop-MainMemory", "RgOp-MainMemory", "Signals"}},
    OpRow{MicroOpKind::DecA, {"RgA"}, {"RgA"}, {"IncDec", "RgA-IncDec", "IncDec-RgA", "Signals"}},
    OpRow{MicroOpKind::LoadB01A56,
          {"RgA", "RgB"},
          {"RgB"},
          {"Merge", "RgA-Merge", "RgB-Merge", "Merge-RgB", "Signals"}},
    OpRow{MicroOpKind::AddB,
          {"RgA", "RgB"},
          {"RgA"},
          {"Adder", "RgA-Adder", "RgB-Adder", "Adder-RgA", "Signals"}},
    OpRow{MicroOpKind::ClearA, {}, {"RgA"}, {"Clear", "Clear-RgA", "Signals"}},
    OpRow{MicroOpKind::AddC,
          {"RgA", "RgC"},
          {"RgA"},
          {"Adder", "RgA-Adder", "RgC-Adder", "Adder-RgA", "Signals"}},
    OpRow{MicroOpKind::ShiftLeftA,
          {"RgA"},
          {"RgA"},
          {"ShiftA", "RgA-ShiftA", "ShiftA-RgA", "Signals"}},
    OpRow{MicroOpKind::OrLowCIntoA,
          {"RgA", "RgC"},
          {"RgA"},
          {"Logic", "RgA-Logic", "RgC-Logic", "Logic-RgA", "Signals"}},
    OpRow{MicroOpKind::RotateLeftB,
          {"RgB"},
          {"RgB"},
          {"ShiftB", "RgB-ShiftB", "ShiftB-RgB", "Signals"}},
    OpRow{MicroOpKind::XorLowIntoB,
          {"RgA", "RgB"},
          {"RgB"},
          {"Logic", "RgA-Logic", "RgB-Logic", "Logic-RgB", "Signals"}},
    OpRow{MicroOpKind::ShiftLeftB,
          {"RgB"},
          {"RgB"},
          {"ShiftB", "RgB-ShiftB", "ShiftB-RgB", "Signals"}},
    OpRow{MicroOpKind::CopyAToC, {"RgA"}, {"RgC"}, {"Copy", "RgA-Copy", "Copy-RgC", "Signals"}},
    OpRow{MicroOpKind::ClearCt2, {}, {"Ct2"}, {"Clear", "Clear-Ct2", "Signals"}},
    OpRow{MicroOpKind::IncCt2,
          {"Ct2"},
          {"Ct2"},
          {"Counter", "Ct2-Counter", "Counter-Ct2", "Signals"}},
    OpRow{MicroOpKind::ClearCt1, {}, {"Ct1"}, {"Clear", "Clear-Ct1", "Signals"}},
    OpRow{MicroOpKind::DecCt1,
          {"Ct1"},
          {"Ct1"},
          {"Counter", "Ct1-Counter", "Counter-Ct1", "Signals"}},
    OpRow{MicroOpKind::ReadMemory,
          {"Ct2", "MainMemory"},
          {"RgB"},
          {"Aop", "RgOp", "Ct2-Aop", "Aop-MainMemory", "MainMemory-RgOp", "RgOp-RgB", "Signals"}},
    OpRow{MicroOpKind::Stop, {}, {}, {}, Look::Stop},
    OpRow{MicroOpKind::Nop, {}, {}, {}, Look::Nop},
};

// LitFor indexes this table with step.why directly. Stay and Other name no choice and light only
// Addressing; their empty choice goes through Add like any unused slot and is dropped there.
constexpr std::array kNextRows{
    NextRow{NextWhy::Stay, "", {}, {"Addressing"}},
    NextRow{
        NextWhy::Natural,
        "NextPlus1",
        {},
        {"Addressing", "Addressing-NextPlus1", "MicroAddress-NextPlus1", "NextPlus1-MicroAddress"}},
    NextRow{NextWhy::Address1,
            "NextA1",
            {"Address1"},
            {"Addressing", "Addressing-NextA1", "Address1-NextA1", "NextA1-MicroAddress"}},
    NextRow{NextWhy::Address1Plus1,
            "NextA1Plus1",
            {"Address1"},
            {"Addressing", "Addressing-NextA1Plus1", "Address1-NextA1Plus1",
             "NextA1Plus1-MicroAddress"}},
    NextRow{NextWhy::Address2,
            "NextA2",
            {"Address2"},
            {"Addressing", "Address2-NextA2", "NextA2-MicroAddress"}},
    NextRow{NextWhy::Other, "", {}, {"Addressing"}},
};

// Conditions are numbered from 1, so condition n sits at index n - 1; LitFor and the assertion
// below both subtract one.
constexpr std::array kConditionRows{
    ConditionRow{1, {"Lu", "X1"}, {"Lu-X1", "X1-Addressing"}},
    ConditionRow{2, {"Lu", "X2"}, {"Lu-X2", "X2-Addressing"}},
    ConditionRow{3, {"Lu", "X3"}, {"Lu-X3", "X3-Addressing"}},
};

// The fetch of an execute step: the address into the microprogram memory, the word out of it
// into the word's fields, its MO field into the decoder.
constexpr std::array kStepRows{
    StepRow{StepKind::None, {}, {}, {}, Look::Quiet},
    StepRow{StepKind::DataEntry,
            {"DataInput", "DataEntryAddress"},
            {"MainMemory"},
            {"DataInput-MainMemory", "DataEntryAddress-MainMemory"}},
    StepRow{StepKind::Write,
            {"Ou", "Mo", "Lu", "Address1", "Address2", "MicroAddress"},
            {"MicroMemory"},
            {"Mo-MicroMemory", "MicroAddress-MicroMemory"}},
    StepRow{StepKind::Execute,
            {"MicroMemory", "MicroAddress"},
            {},
            {"MicroAddress-MicroMemory", "MicroMemory-Mo", "Mo", "Mo-Decoder", "Decoder"}},
    StepRow{StepKind::Invalid,
            {"MicroMemory", "MicroAddress"},
            {},
            {"MicroAddress-MicroMemory", "MicroMemory-Mo", "Mo", "Mo-Decoder", "Decoder"},
            Look::Invalid},
};

// Checks that row i carries the key i, which lets LitFor pick a row by casting the enum instead of
// searching. It holds only while an enum counts up from 0 without gaps. A key of -1 also fails,
// since it converts to a huge size_t.
template <class Rows, class Key> constexpr bool InEnumOrder(const Rows& rows, Key key) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<std::size_t>(key(rows[i])) != i) {
            return false;
        }
    }
    return true;
}
// The array's size is deduced from its rows, so the count catches a row left out, while the order
// check catches two rows swapped, which the count alone would let through.
static_assert(kOpRows.size() == wb::kMicroOpKindCount &&
                  InEnumOrder(kOpRows, [](const OpRow& r) { return r.op; }),
              "one row per microoperation, in the order of MicroOpKind");
static_assert(kNextRows.size() == wb::kNextWhyCount &&
                  InEnumOrder(kNextRows, [](const NextRow& r) { return r.why; }),
              "one row per next-address case, in the order of NextWhy");
static_assert(kStepRows.size() == wb::kStepKindCount &&
                  InEnumOrder(kStepRows, [](const StepRow& r) { return r.kind; }),
              "one row per kind of step, in the order of StepKind");
// The key is shifted down by one here, so the rows must read 1, 2, 3 to match the indices 0, 1, 2.
static_assert(kConditionRows.size() == wb::kConditionCount &&
                  InEnumOrder(kConditionRows,
                              [](const ConditionRow& r) { return r.condition - 1; }),
              "one row per condition, X1 first");

// Merges one list of names into the lighting so that each name stays unique. A name already
// present can only rise in role, never fall: for IncCt1, Ct1 is added as written and the later
// read of Ct1 leaves it so.
void Add(Lighting& lit, const RowNames& names, LitRole role) {
    for (std::string_view name : names) {
        // A row has kRowNames slots and the unused ones are empty views, so they are skipped
        // rather than lit.
        if (name.empty()) {
            continue;
        }
        const auto at = std::find_if(lit.elements.begin(), lit.elements.end(),
                                     [name](const LitElement& e) { return e.name == name; });
        // A new name goes to the end, so the element order is the order of the first Add that
        // named it. That order shows in LitNames and counts when two Lightings are compared. The
        // view is stored, not the text; this is sound because the names come from string literals
        // in the tables and in LitFor.
        if (at == lit.elements.end()) {
            lit.elements.push_back({name, role});
        } else if (role == LitRole::Written ||
                   (role == LitRole::Read && at->role == LitRole::Way)) {
            // Only the role changes; the element keeps the place it first took.
            at->role = role;
        }
    }
}

} // namespace

// The accessors return references to the constexpr tables themselves, so a caller may keep them
// for the life of the program.
const std::array<OpRow, wb::kMicroOpKindCount>& OpRows() {
    return kOpRows;
}
const std::array<NextRow, wb::kNextWhyCount>& NextRows() {
    return kNextRows;
}
const std::array<ConditionRow, wb::kConditionCount>& ConditionRows() {
    return kConditionRows;
}
const std::array<StepRow, wb::kStepKindCount>& StepRows() {
    return kStepRows;
}

// Builds the lighting in layers: the row for the kind of step, then, for an execute step only, the
// microoperation, the condition and the next address. For a performed IncCt1 with no condition and
// NextWhy::Natural, the fetch gives 7 names, the operation 5 (Ct1, Counter, two wires, Signals)
// and the next address 5 more, 17 in all; MicroAddress is already there and only changes role.
Lighting LitFor(const wb::StepTaken& step) {
    Lighting lit;
    const StepRow& row = kStepRows[static_cast<std::size_t>(step.kind)];
    lit.look = row.look;
    const bool stores = step.kind == StepKind::Write || step.kind == StepKind::DataEntry;
    // A write or data entry that stored nothing lights no element at all; only the look tells it
    // apart from a quiet diagram.
    if (stores && !step.performed) {
        lit.look = Look::Refused;
        return lit;
    }
    // An execute step that was not performed skips the fetch row, yet still goes on to its
    // condition and next address below. The other kinds light their row whatever the flag says.
    if (step.kind != StepKind::Execute || step.performed) {
        Add(lit, row.writes, LitRole::Written);
        Add(lit, row.reads, LitRole::Read);
        Add(lit, row.way, LitRole::Way);
    }
    // An invalid word stops here with the fetch alone: no operation, condition or next address is
    // lit.
    if (step.kind != StepKind::Execute) {
        return lit;
    }
    if (step.performed) {
        // The operation is found again from the MO field of the step's word. If the field names
        // none, the fetch stays lit and the look stays that of the step's row.
        const std::optional<wb::MicroOpKind> op = wb::OperationOf(
            wb::FieldValue(wb::MicroInstruction::FromBits(step.word), wb::WordField::Mo));
        if (op) {
            const OpRow& opRow = kOpRows[static_cast<std::size_t>(*op)];
            // The operation's look replaces the step's, which is how Stop and Nop reach the
            // renderers.
            lit.look = opRow.look;
            Add(lit, opRow.writes, LitRole::Written);
            Add(lit, opRow.reads, LitRole::Read);
            Add(lit, opRow.way, LitRole::Way);
        }
    }
    // A condition outside 1 to kConditionCount lights nothing; the check also keeps the index
    // below within the table.
    if (step.condition >= 1 && step.condition <= wb::kConditionCount) {
        const ConditionRow& c = kConditionRows[static_cast<std::size_t>(step.condition - 1)];
        Add(lit, c.reads, LitRole::Read);
        Add(lit, c.way, LitRole::Way);
    }
    const NextRow& next = kNextRows[static_cast<std::size_t>(step.why)];
    // The fetch has already lit MicroAddress as read, and this raises it to written in place. When
    // the fetch was skipped, it is added here as a new element.
    Add(lit, {"MicroAddress"}, LitRole::Written);
    Add(lit, next.reads, LitRole::Read);
    Add(lit, {next.choice}, LitRole::Way);
    Add(lit, next.way, LitRole::Way);
    return lit;
}

std::string_view LitRoleName(LitRole role) {
    switch (role) {
    case LitRole::Read:
        return "read";
    case LitRole::Written:
        return "written";
    case LitRole::Way:
        return "way";
    }
    // Reached only by a value outside the enum; with no default label, a compiler can still warn
    // of an enumerator without a case.
    return "";
}

std::string_view LookName(Look look) {
    switch (look) {
    case Look::Quiet:
        return "quiet";
    case Look::Data:
        return "data";
    case Look::Nop:
        return "nop";
    case Look::Stop:
        return "stop";
    case Look::Invalid:
        return "invalid";
    case Look::Refused:
        return "refused";
    }
    return "";
}

// Joins both lines of a caption with a space, so that the name reads as one line.
std::string AccessibleBlockName(const DiagramBlock& block, std::string_view value) {
    std::string name(block.caption);
    for (char& c : name) {
        c = c == '\n' ? ' ' : c;
    }
    // An empty value adds no separator, and the check must come before value.front(), which needs
    // a character. "= 1: A[0]" after "X1" gives "X1 = 1: A[0]", while "00000101 (5)" after "RG A"
    // gives "RG A: 00000101 (5)".
    if (!value.empty()) {
        // A condition's value is an equation that reads on from its name.
        name += value.front() == '=' ? " " : ": ";
        name += value;
    }
    return name;
}

std::string AccessibleWireName(const DiagramWire& wire) {
    // A wire's end need not be a block: a name FindBlock does not know is spoken as the functions
    // of the operational unit.
    const auto caption = [](std::string_view name) {
        const DiagramBlock* block = FindBlock(name);
        const std::string_view text =
            block != nullptr ? block->caption : std::string_view("функции операционного автомата");
        // Keeps only the first line of a caption, unlike AccessibleBlockName. Without a '\n', find
        // gives npos and substr takes the whole text.
        return std::string(text.substr(0, text.find('\n')));
    };
    return "Связь: " + caption(wire.from) + " → " + caption(wire.to);
}

// The spoken counterpart of LitRoleName, in the language of the interface.
std::string_view LitRoleWords(LitRole role) {
    switch (role) {
    case LitRole::Read:
        return "читается";
    case LitRole::Written:
        return "записывается";
    case LitRole::Way:
        return "на пути";
    }
    return "";
}

// Roles and look are left out, and nothing is escaped, so a name must not contain a comma. No lit
// elements give an empty string.
std::string LitNames(const Lighting& lighting) {
    std::string names;
    for (const LitElement& e : lighting.elements) {
        if (!names.empty()) {
            names += ',';
        }
        names += e.name;
    }
    return names;
}

} // namespace wblayout
