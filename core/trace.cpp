/*
 * Predicts what a tick or an automatic run will do by stepping a copy of the machine, and turns
 * the resulting lines into text. Step performs one word on a separate register unit and the copied
 * memory, and records the changes and the next address; TraceTick calls it once, TraceRun repeats
 * it until an ending applies and adds a closing line. The text functions work from the finished
 * lines alone. TraceLineMostChars repeats the layout of TraceLineText as a sum, so the two have to
 * change together.
 */
#include "trace.h"

#include "auto_run.h"
#include "listing.h"
#include "micro_ops.h"

#include <algorithm>
#include <utility>

namespace wb {

namespace {

// A line has room for two changes; a further one is dropped, so the order of the calls decides
// which are kept.
void Note(TraceLine& line, TraceChange change) {
    if (line.changeCount < line.changes.size()) {
        line.changes[line.changeCount++] = change;
    }
}

// One step on the unit u and the memory of m, which stand for the machine before it.
TraceLine Step(MachineState& m, Unit& u, std::uint8_t address) {
    TraceLine line;
    line.address = address;
    const MicroInstruction word = m.MicroMemory[address];
    line.word = word.Bits();
    const std::optional<MicroOpKind> op = OperationOf(FieldValue(word, WordField::Mo));
    // For an invalid word the line holds no changes and next equals the address itself.
    if (!op) {
        line.valid = false;
        line.next = address;
        return line;
    }
    // Apply changes u and the memory in place, so the registers and the cell that CT1 points to
    // are saved first; the cell's old value becomes the "from" of a memory write.
    const Unit before = u;
    const std::uint8_t cellBefore = m.MainMemory[u.ct1].Bits();
    OpViews views;
    Apply(*op, u, m, views);
    using What = TraceChange::What;
    // The order must match the first five values of TraceChange::What, because the index is cast
    // to it below: index 3 is Ct1.
    const std::array<std::pair<std::uint8_t, std::uint8_t>, 5> pairs{{
        {before.a, u.a},
        {before.b, u.b},
        {before.c, u.c},
        {before.ct1, u.ct1},
        {before.ct2, u.ct2},
    }};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].first != pairs[i].second) {
            Note(line, {static_cast<What>(i), 0, pairs[i].first, pairs[i].second});
        }
    }
    // Registers are compared and noted only when they differ, but a memory access is noted even if
    // the value stays the same. It comes after the registers, so it takes whatever slot they
    // leave.
    if (views.memoryMoved) {
        if (*op == MicroOpKind::WriteMemory) {
            Note(line, {What::MemoryWrite, views.memoryAddress, cellBefore, views.memoryData});
        } else {
            // A read leaves the cell as it was, so from and to both carry the value read.
            Note(line, {What::MemoryRead, views.memoryAddress, views.memoryData, views.memoryData});
        }
    }
    // The conditions are numbered from 1 and stored from 0, hence x - 1. They are tested on u
    // after Apply, as the tick tests them after Perform.
    const ExplainedNext next =
        ExplainNextAddress(word, address, RulesOf(m.addressing), [&m, &u](int x) {
            return Holds(m.conditions.conditions[static_cast<std::size_t>(x - 1)], u);
        });
    line.condition = next.condition;
    line.conditionValue = next.value;
    line.next = next.next;
    line.why = next.why;
    return line;
}

} // namespace

std::optional<TraceLine> TraceTick(const MachineState& before) {
    // The tick performs no word at this address, so there is no line to predict.
    if (before.MicroAddress == kLastMicroAddress) {
        return std::nullopt;
    }
    MachineState m = before;
    Unit u = UnitOf(m);
    return Step(m, u, m.MicroAddress);
}

void TraceRun(const MachineState& before, std::vector<TraceLine>& out) {
    MachineState m = before;
    Unit u = UnitOf(m);
    // A stop left over from earlier would otherwise end the run after its first step.
    u.stop = false;
    std::uint8_t address = m.MicroAddress;
    int steps = 0;
    TraceLine end;
    end.kind = TraceLine::Kind::RunEnd;
    for (;;) {
        // The step comes before the tests for an ending, so a run has at least one line besides
        // the closing one, even when it starts at the last address.
        const TraceLine line = Step(m, u, address);
        out.push_back(line);
        // The invalid word gets its line but is not counted: two good words and then a bad one
        // give three step lines and a closing line with steps = 2.
        if (!line.valid) {
            end.outcome = RunOutcome::InvalidCommand;
            break;
        }
        address = line.next;
        // The order of these tests settles ties. A step that uses up the limit is reported as an
        // endless loop even if it also reaches the last address or stops, and a stopping step
        // whose next address is the last one is reported as EndAddress.
        if (++steps == kStepLimit) {
            end.outcome = RunOutcome::EndlessLoop;
            break;
        }
        if (address == kLastMicroAddress) {
            end.outcome = RunOutcome::EndAddress;
            break;
        }
        if (u.stop) {
            end.outcome = RunOutcome::Stopped;
            break;
        }
    }
    end.steps = static_cast<std::uint16_t>(steps);
    // After an invalid word this is the address of that word; otherwise it is the address the run
    // would go to next.
    end.address = address;
    out.push_back(end);
}

StepTaken StepOfLine(const TraceLine& line) {
    // A closing line stands for no step, so it yields a default StepTaken.
    if (line.kind == TraceLine::Kind::RunEnd) {
        return {};
    }
    return {.kind = line.valid ? StepKind::Execute : StepKind::Invalid,
            .address = line.address,
            .word = line.word,
            .condition = line.condition,
            .conditionValue = line.conditionValue,
            .next = line.next,
            .why = line.why};
}

// A new reason needs its text here and a place in the list in TraceLineMostChars; the empty text
// after the switch answers values outside the enumeration.
TextView NextWhyText(NextWhy why) {
    switch (why) {
    case NextWhy::Stay:
        return U"адрес не меняется";
    case NextWhy::Natural:
        return U"естественная: следующее слово";
    case NextWhy::Address1:
        return U"переход: Адрес 1";
    case NextWhy::Address1Plus1:
        return U"переход: Адрес 1 + 1";
    case NextWhy::Address2:
        return U"переход: Адрес 2";
    case NextWhy::Other:
        return U"по сумме правил адресации";
    }
    return U"";
}

TextView TraceChangeName(TraceChange::What what) {
    switch (what) {
    case TraceChange::What::RgA:
        return U"RG A";
    case TraceChange::What::RgB:
        return U"RG B";
    case TraceChange::What::RgC:
        return U"RG C";
    case TraceChange::What::Ct1:
        return U"CT1";
    case TraceChange::What::Ct2:
        return U"CT2";
    case TraceChange::What::MemoryWrite:
        return U"запись ОП";
    case TraceChange::What::MemoryRead:
        return U"чтение ОП";
    }
    return U"";
}

TextView RunOutcomeText(RunOutcome outcome) {
    switch (outcome) {
    case RunOutcome::EndAddress:
        return U"дошёл до адреса 255";
    case RunOutcome::Stopped:
        return U"остановлен (СТОП)";
    case RunOutcome::EndlessLoop:
        return U"Бесконечный цикл: 254 шага без останова";
    case RunOutcome::InvalidCommand:
        return U"неверная команда";
    case RunOutcome::Ticks:
        return U"по тактам";
    }
    return U"";
}

Text TraceLineText(const TraceLine& line, int number) {
    Text text;
    // The closing line of a run does not show number.
    if (line.kind == TraceLine::Kind::RunEnd) {
        text = U"Автомат: ";
        text += RunOutcomeText(line.outcome);
        text += U", микрокоманд: ";
        text += DecimalText(line.steps);
        return text;
    }
    text += DecimalText(static_cast<unsigned>(number), 3);
    text += U"  ";
    text += DecimalText(line.address, 3);
    text += U"  ";
    const MicroInstruction word = MicroInstruction::FromBits(line.word);
    text += BinaryText(word, WordField::Mo);
    text += U' ';
    // No row is found for an MO outside the table, and the placeholder text stands in for the
    // mnemonic.
    const MicroOp* row = LookupMicroOpByMo(FieldValue(word, WordField::Mo));
    text += row != nullptr ? row->Mnemonic : kNoMnemonicText;
    // An invalid word has no next address or changes to tell of, so its text ends after the
    // mnemonic.
    if (!line.valid) {
        return text;
    }
    if (line.condition != 0) {
        text += U"  X";
        text += DecimalText(line.condition);
        text += line.conditionValue ? U"=1" : U"=0";
    }
    text += U"  → ";
    text += DecimalText(line.next, 3);
    text += U" (";
    text += NextWhyText(line.why);
    text += U')';
    for (std::uint8_t i = 0; i < line.changeCount; ++i) {
        const TraceChange& change = line.changes[i];
        text += i == 0 ? U"  " : U"; ";
        text += TraceChangeName(change.what);
        if (change.what == TraceChange::What::MemoryWrite ||
            change.what == TraceChange::What::MemoryRead) {
            text += U'[';
            text += DecimalText(change.cell);
            text += U']';
        }
        text += U": ";
        // A read shows a single value, as in "чтение ОП[5]: 7", while a write shows both, as in
        // "запись ОП[5]: 0 → 7".
        if (change.what == TraceChange::What::MemoryRead) {
            text += DecimalText(change.to);
            continue;
        }
        text += DecimalText(change.from);
        text += U" → ";
        text += DecimalText(change.to);
    }
    return text;
}

} // namespace wb

namespace wb {

// The sizes count characters, not bytes, because the texts are sequences of code points.
std::size_t TraceLineMostChars() {
    std::size_t mnemonic = kNoMnemonicText.size();
    for (const MicroOp& row : MicroOpTable) {
        mnemonic = std::max(mnemonic, row.Mnemonic.size());
    }
    std::size_t why = 0;
    for (NextWhy w : {NextWhy::Stay, NextWhy::Natural, NextWhy::Address1, NextWhy::Address1Plus1,
                      NextWhy::Address2, NextWhy::Other}) {
        // The longest reason is the natural one, at 29 characters.
        why = std::max(why, NextWhyText(w).size());
    }
    // A change: its name, "[255]" for a cell, ": ", then "255" read or "255 → 255".
    std::size_t change = 0;
    for (TraceChange::What what :
         {TraceChange::What::RgA, TraceChange::What::RgB, TraceChange::What::RgC,
          TraceChange::What::Ct1, TraceChange::What::Ct2, TraceChange::What::MemoryWrite,
          TraceChange::What::MemoryRead}) {
        const bool cell =
            what == TraceChange::What::MemoryWrite || what == TraceChange::What::MemoryRead;
        const bool read = what == TraceChange::What::MemoryRead;
        // A memory write comes out longest: 9 for its name, 5 for the cell, 2 for the colon and
        // blank, 9 for the values, 25 in all. The sum for a step counts it twice, each time with a
        // two-character separator, although a real line may hold less.
        change =
            std::max(change, TraceChangeName(what).size() + (cell ? 5 : 0) + 2 + (read ? 3 : 9));
    }
    // The number (ten digits at most), the address, the MO field and its mnemonic, the
    // condition, the next address and why, and two changes, with their separators.
    const std::size_t step =
        10 + 2 + 3 + 2 + 6 + 1 + mnemonic + 6 + 4 + 3 + 2 + why + 1 + 2 * (2 + change);
    std::size_t outcome = 0;
    for (RunOutcome o : {RunOutcome::EndAddress, RunOutcome::Stopped, RunOutcome::EndlessLoop,
                         RunOutcome::InvalidCommand, RunOutcome::Ticks}) {
        outcome = std::max(outcome, RunOutcomeText(o).size());
    }
    // "Автомат: ", the outcome, ", микрокоманд: " and up to five digits.
    const std::size_t runEnd = 9 + outcome + 15 + 5;
    return std::max(step, runEnd);
}

} // namespace wb
