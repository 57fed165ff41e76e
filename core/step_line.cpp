#include "step_line.h"

#include "shown_values.h"
#include "trace.h"

namespace wb {

namespace {

Text ThreeDigits(unsigned value) {
    Text text = DecimalText(value);
    while (text.size() < 3) {
        text.insert(text.begin(), U'0');
    }
    return text;
}

// "X1 = 1 → Адрес 2 = 012": the condition asked and the address chosen.
Text NextPart(const StepTaken& step) {
    Text text;
    if (step.condition != 0) {
        text += U"X" + DecimalText(step.condition) + (step.conditionValue ? U" = 1 " : U" = 0 ");
    }
    text += U"→ ";
    const Text next = ThreeDigits(step.next);
    switch (step.why) {
    case NextWhy::Address1:
        return text + U"Адрес 1 = " + next;
    case NextWhy::Address1Plus1:
        return text + U"Адрес 1 + 1 = " + next;
    case NextWhy::Address2:
        return text + U"Адрес 2 = " + next;
    case NextWhy::Stay:
    case NextWhy::Natural:
    case NextWhy::Other:
        return text + next + U" (" + Text(NextWhyText(step.why)) + U')';
    }
    return text;
}

} // namespace

TextView MicroOpWords(MicroOpKind op) {
    switch (op) {
    case MicroOpKind::LoadA:
        return U"константа RG A → RG A";
    case MicroOpKind::LoadB:
        return U"константа RG B → RG B";
    case MicroOpKind::LoadC:
        return U"константа RG C → RG C";
    case MicroOpKind::LoadCt1:
        return U"константа CT1 → CT1";
    case MicroOpKind::LoadCt2:
        return U"константа CT2 → CT2";
    case MicroOpKind::CopyAToB:
        return U"RG A → RG B";
    case MicroOpKind::IncCt1:
        return U"CT1 + 1 → CT1";
    case MicroOpKind::ShiftRightA:
        return U"R1(RG A) → RG A";
    case MicroOpKind::IncB:
        return U"RG B + 1 → RG B";
    case MicroOpKind::XorLowIntoA:
        return U"RG A(5:8) (+) RG B(5:8) → RG A(5:8)";
    case MicroOpKind::WriteMemory:
        return U"CT1 → АОП, RG A → RGОП → ОП[АОП]";
    case MicroOpKind::DecA:
        return U"RG A − 1 → RG A";
    case MicroOpKind::LoadB01A56:
        return U"01.RG A(5:6) → RG B(1:2), RG B(5:6)";
    case MicroOpKind::AddB:
        return U"RG A + RG B → RG A";
    case MicroOpKind::ClearA:
        return U"0 → RG A";
    case MicroOpKind::AddC:
        return U"RG A + RG C → RG A";
    case MicroOpKind::ShiftLeftA:
        return U"L1(RG A) → RG A";
    case MicroOpKind::OrLowCIntoA:
        return U"RG A(5:8) v RG C(5:8) → RG A(5:8)";
    case MicroOpKind::RotateLeftB:
        return U"RG B(2:8).RG B(1) → RG B";
    case MicroOpKind::XorLowIntoB:
        return U"RG A(5:8) (+) RG B(5:8) → RG B(5:8)";
    case MicroOpKind::ShiftLeftB:
        return U"L1(RG B) → RG B";
    case MicroOpKind::CopyAToC:
        return U"RG A → RG C";
    case MicroOpKind::ClearCt2:
        return U"0 → CT2";
    case MicroOpKind::IncCt2:
        return U"CT2 + 1 → CT2";
    case MicroOpKind::ClearCt1:
        return U"0 → CT1";
    case MicroOpKind::DecCt1:
        return U"CT1 − 1 → CT1";
    case MicroOpKind::ReadMemory:
        return U"CT2 → АОП, ОП[АОП] → RGОП → RG B";
    case MicroOpKind::Stop:
        return U"(СТОП): останов, «Такт» отключён";
    case MicroOpKind::Nop:
        return U"NOP: ничего не меняется";
    }
    return U"";
}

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
        return U"Слово → память микрокоманд [" + ThreeDigits(step.address) +
               U"]; Адрес микрокоманды = " +
               ThreeDigits(static_cast<std::uint8_t>(step.address + 1));
    case StepKind::Invalid: {
        const MicroInstruction word = MicroInstruction::FromBits(step.word);
        return U"неверная команда: МО " + BinaryText(word, WordField::Mo) + U" (" +
               DecimalText(FieldValue(word, WordField::Mo)) +
               U") без микрооперации; адрес остаётся " + ThreeDigits(step.address);
    }
    case StepKind::Execute:
        break;
    }
    Text text;
    if (!step.performed) {
        text = U"Адрес 255: слово не выбирается и не выполняется";
    } else {
        const MicroInstruction word = MicroInstruction::FromBits(step.word);
        const std::optional<MicroOpKind> op = OperationOf(FieldValue(word, WordField::Mo));
        text = op ? Text(MicroOpWords(*op)) : Text();
        if (op == MicroOpKind::WriteMemory || op == MicroOpKind::ReadMemory) {
            const Text cell = DecimalText(AddressedCell(bench, step));
            const std::size_t at = text.find(U"ОП[АОП]");
            if (at != Text::npos) {
                text.replace(at, 7, U"ОП[" + cell + U']');
            }
        }
    }
    return text + U"; " + NextPart(step);
}

} // namespace wb
