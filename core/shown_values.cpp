/*
 * Turns machine and panel state into the texts of the diagram's blocks. ShownValueText picks the
 * source for the value asked: registers, counters and constants come from the machine, the address
 * and data registers of main memory from the decimal views Edit7 and Edit13, and the microprogram
 * word from the step or, if it carries none, from memory. Small helpers give the shared binary and
 * decimal format.
 */
#include "shown_values.h"

#include "conditions.h"
#include "micro_ops.h"
#include "tick.h"

namespace wb {

namespace {

// A view's decimal text as its number (the views hold digits only).
unsigned ViewNumber(const Workbench& bench, Entry view) {
    // Non-digits are skipped and an empty view gives 0. Once the value reaches 1000 further digits
    // are ignored, so it cannot overflow: 12345 goes 1, 12, 123, 1234 and stays there.
    unsigned value = 0;
    for (const char32_t c : bench.panel.TextOf(view)) {
        if (c >= U'0' && c <= U'9' && value < 1000) {
            value = value * 10 + static_cast<unsigned>(c - U'0');
        }
    }
    return value;
}

template <int N> Text BinaryAndDecimal(BitCells<N> row) {
    return BinaryText(row) + U" (" + DecimalText(CellsValue(row)) + U')';
}

Text ByteText(unsigned value) {
    // Goes through a Register so that a plain number gets the same binary and decimal form as the
    // machine's own rows.
    Register row;
    row.SetBits(value);
    return BinaryAndDecimal(row);
}

Text WordText(MicroInstruction word) {
    Text text;
    for (WordField field : kWordFields) {
        if (!text.empty()) {
            text += U' ';
        }
        text += BinaryText(word, field);
    }
    return text;
}

Text ConditionText(const Workbench& bench, int x) {
    // The value first: a long formula may not fit its block.
    const Text& formula = FormulaText(bench.machine.conditions, x);
    return (Evaluate(bench.machine, x) ? U"= 1: " : U"= 0: ") +
           (formula.empty() ? Text(U"не задано") : formula);
}

Text AddressingText(const AddressingMode& mode) {
    // The order of the tests matters: each one rules out combinations that the later ones then
    // need not name. What is left for the last line is natural addressing together with one or
    // both of the forced rules.
    const AddressRules rules = RulesOf(mode);
    if (rules.natural && !rules.one && !rules.two) {
        return U"Естественная адресация";
    }
    if (!rules.natural && rules.two && !rules.one) {
        return U"Принудительная адресация, с двумя адресами";
    }
    // Also taken when one and two are both set, as the test above wants two alone.
    if (!rules.natural && rules.one) {
        return U"Принудительная адресация, с одним адресом";
    }
    if (!rules.natural) {
        return U"Принудительная адресация: адрес не меняется";
    }
    return U"Естественная адресация и принудительная";
}

// An execute, invalid or write step carries its own word, so the text stays that of the step even
// if the memory cell has changed since. For the other kinds the word at the present microprogram
// address is shown.
MicroInstruction StepWord(const Workbench& bench, const StepTaken& step) {
    switch (step.kind) {
    case StepKind::Execute:
    case StepKind::Invalid:
    case StepKind::Write:
        return MicroInstruction::FromBits(step.word);
    case StepKind::None:
    case StepKind::DataEntry:
        return bench.machine.MicroMemory[bench.machine.MicroAddress];
    }
    return {};
}

// Splits the kinds exactly as StepWord does; if the two differed, the block would show a word
// beside another word's address.
std::uint8_t StepWordAddress(const Workbench& bench, const StepTaken& step) {
    switch (step.kind) {
    case StepKind::Execute:
    case StepKind::Invalid:
    case StepKind::Write:
        return step.address;
    case StepKind::None:
    case StepKind::DataEntry:
        return bench.machine.MicroAddress;
    }
    return 0;
}

} // namespace

std::uint8_t AddressedCell(const Workbench& bench, const StepTaken& step) {
    if (step.kind == StepKind::DataEntry) {
        return step.address;
    }
    const unsigned aop = ViewNumber(bench, Entry::Edit7);
    // A view number past the last cell becomes the last address, which keeps it a valid index into
    // MainMemory.
    return static_cast<std::uint8_t>(aop < kMainMemoryCells ? aop : kLastMainAddress);
}

Text ShownValueText(const Workbench& bench, const StepTaken& step, ShownValue value) {
    const MachineState& m = bench.machine;
    // The field cases below read the machine's current word, while MicroMemoryWord goes through
    // StepWord, so the two can differ.
    const MicroInstruction word = m.CurrentWord;
    switch (value) {
    case ShownValue::None:
        return {};
    case ShownValue::RgA:
        return BinaryAndDecimal(m.RgA);
    case ShownValue::RgB:
        return BinaryAndDecimal(m.RgB);
    case ShownValue::RgC:
        return BinaryAndDecimal(m.RgC);
    case ShownValue::Ct1:
        return BinaryAndDecimal(m.Ct1);
    case ShownValue::Ct2:
        return BinaryAndDecimal(m.Ct2);
    case ShownValue::ConstA:
        return BinaryAndDecimal(m.ConstA);
    case ShownValue::ConstB:
        return BinaryAndDecimal(m.ConstB);
    case ShownValue::ConstC:
        return BinaryAndDecimal(m.ConstC);
    case ShownValue::ConstCt1:
        return BinaryAndDecimal(m.ConstCt1);
    case ShownValue::ConstCt2:
        return BinaryAndDecimal(m.ConstCt2);
    case ShownValue::DataInput:
        return BinaryAndDecimal(m.DataInput);
    case ShownValue::DataEntryAddress:
        return DecimalText(m.DataEntryAddress);
    case ShownValue::Aop:
        return bench.panel.TextOf(Entry::Edit7);
    case ShownValue::RgOp:
        return ByteText(ViewNumber(bench, Entry::Edit13));
    case ShownValue::MemoryCell: {
        const std::uint8_t cell = AddressedCell(bench, step);
        return U"ОП[" + DecimalText(cell) + U"] = " + BinaryAndDecimal(m.MainMemory[cell]);
    }
    case ShownValue::MicroMemoryWord:
        return U"[" + DecimalText(StepWordAddress(bench, step), 3) + U"] " +
               WordText(StepWord(bench, step));
    case ShownValue::MicroAddress:
        return DecimalText(m.MicroAddress, 3);
    case ShownValue::Ou:
        return BinaryText(word, WordField::Ou);
    case ShownValue::Mo: {
        const MicroOp* row = LookupMicroOpByMo(FieldValue(word, WordField::Mo));
        return BinaryText(word, WordField::Mo) + U' ' +
               Text(row != nullptr ? row->Mnemonic : TextView(U"нет микрооперации"));
    }
    case ShownValue::Lu: {
        const unsigned lu = FieldValue(word, WordField::Lu);
        // Values 1 to 3 name a condition, so 2 adds (X2); with other values the bits stand alone.
        return BinaryText(word, WordField::Lu) +
               (lu >= 1 && lu <= 3 ? U" (X" + DecimalText(lu) + U')' : Text());
    }
    case ShownValue::Address1:
        return BinaryText(word, WordField::Address1) + U" (" +
               DecimalText(FieldValue(word, WordField::Address1)) + U')';
    case ShownValue::Address2:
        return BinaryText(word, WordField::Address2) + U" (" +
               DecimalText(FieldValue(word, WordField::Address2)) + U')';
    case ShownValue::Signal: {
        const MicroOp* row = LookupMicroOpByMo(FieldValue(word, WordField::Mo));
        return row != nullptr ? Text(row->Signal) : Text(U"неверная команда");
    }
    case ShownValue::X1:
        return ConditionText(bench, 1);
    case ShownValue::X2:
        return ConditionText(bench, 2);
    case ShownValue::X3:
        return ConditionText(bench, 3);
    case ShownValue::Addressing:
        return AddressingText(m.addressing);
    }
    return {};
}

} // namespace wb
