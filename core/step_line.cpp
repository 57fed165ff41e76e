/*
 * Puts a step into one line of Russian text. StepLine returns at once for the kinds that choose no
 * next address by condition, and for an execute step joins what the word did with NextPart, which
 * tells the condition asked and the address chosen. The step supplies the data; the workbench is
 * asked for the memory cell.
 */
#include "step_line.h"

#include "shown_values.h"
#include "trace.h"

namespace wb {

namespace {

// "X1 = 1 → Адрес 2 = 012": the condition asked and the address chosen.
Text NextPart(const StepTaken& step) {
    Text text;
    if (step.condition != 0) {
        text += U"X" + DecimalText(step.condition) + (step.conditionValue ? U" = 1 " : U" = 0 ");
    }
    text += U"→ ";
    const Text next = DecimalText(step.next, 3);
    switch (step.why) {
    case NextWhy::Address1:
        return text + U"Адрес 1 = " + next;
    case NextWhy::Address1Plus1:
        return text + U"Адрес 1 + 1 = " + next;
    case NextWhy::Address2:
        return text + U"Адрес 2 = " + next;
    // These reasons name no address field, so the reason follows the address in brackets.
    case NextWhy::Stay:
    case NextWhy::Natural:
    case NextWhy::Other:
        return text + next + U" (" + Text(NextWhyText(step.why)) + U')';
    }
    return text;
}

} // namespace

Text StepLine(const Workbench& bench, const StepTaken& step) {
    switch (step.kind) {
    case StepKind::None:
        return U"Шаг ещё не сделан: «Такт» в режиме «Выполнение» покажет путь микрокоманды";
    case StepKind::DataEntry:
        if (!step.performed) {
            return U"ОП[32] не записывается";
        }
        return U"Данные " + BinaryText([&step] {
                   Register r;
                   r.SetBits(step.data);
                   return r;
               }()) +
               U" (" + DecimalText(step.data) + U") → ОП[" + DecimalText(step.address) + U']';
    case StepKind::Write:
        if (!step.performed) {
            return U"Адрес 255 не записывается";
        }
        return U"Слово → память микрокоманд [" + DecimalText(step.address, 3) +
               U"]; Адрес микрокоманды = " +
               DecimalText(static_cast<std::uint8_t>(step.address + 1), 3);
    case StepKind::Invalid: {
        const MicroInstruction word = MicroInstruction::FromBits(step.word);
        return U"неверная команда: МО " + BinaryText(word, WordField::Mo) + U" (" +
               DecimalText(FieldValue(word, WordField::Mo)) +
               U") без микрооперации; адрес остаётся " + DecimalText(step.address, 3);
    }
    case StepKind::Execute:
        break;
    }
    Text text;
    if (!step.performed) {
        // Such a step still forms a next address, so it goes on to NextPart instead of returning.
        text = U"Адрес 255: слово не выбирается и не выполняется";
    } else {
        const MicroInstruction word = MicroInstruction::FromBits(step.word);
        const MicroOp* row = LookupMicroOpByMo(FieldValue(word, WordField::Mo));
        text = row != nullptr ? Text(row->words) : Text();
        if (row != nullptr &&
            (row->op == MicroOpKind::WriteMemory || row->op == MicroOpKind::ReadMemory)) {
            // Taken from AddressedCell so that the line and the diagram name the same cell.
            const Text cell = DecimalText(AddressedCell(bench, step));
            const std::size_t at = text.find(U"ОП[АОП]");
            if (at != Text::npos) {
                // 7 is the length of the text searched for; with cell 5 it becomes ОП[5].
                text.replace(at, 7, U"ОП[" + cell + U']');
            }
        }
    }
    return text + U"; " + NextPart(step);
}

} // namespace wb
