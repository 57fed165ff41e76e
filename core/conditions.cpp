#include "conditions.h"

#include "machine_state.h"

namespace wb {

namespace {

struct GridRow {
    TermSource source;
    int firstPosition; // 0-based
    int cells;
};

constexpr std::array<GridRow, 7> kGridRows{{
    {TermSource::RgA, 0, 8},
    {TermSource::RgB, 8, 8},
    {TermSource::RgC, 16, 8},
    {TermSource::Ct1, 24, 5},
    {TermSource::Ct1Inverted, 29, 5},
    {TermSource::Ct2, 34, 5},
    {TermSource::Ct2Inverted, 39, 5},
}};

std::string BuildFormula(const Condition& condition) {
    std::string text;
    for (int i = 0; i < condition.termCount; ++i) {
        const ConditionTerm term = condition.terms[static_cast<std::size_t>(i)];
        if (i > 0) {
            text += '&';
        }
        text += TermSourceName(term.source);
        text += '[';
        text += static_cast<char>('0' + term.cell - 1);
        text += ']';
    }
    return text;
}

bool TermHolds(const MachineState& machine, ConditionTerm term) {
    switch (term.source) {
    case TermSource::RgA:
        return machine.RgA.Cell(term.cell) == 1;
    case TermSource::RgB:
        return machine.RgB.Cell(term.cell) == 1;
    case TermSource::RgC:
        return machine.RgC.Cell(term.cell) == 1;
    case TermSource::Ct1:
        return machine.Ct1.Cell(term.cell) == 1;
    case TermSource::Ct1Inverted:
        return machine.Ct1.Cell(term.cell) == 0;
    case TermSource::Ct2:
        return machine.Ct2.Cell(term.cell) == 1;
    case TermSource::Ct2Inverted:
        return machine.Ct2.Cell(term.cell) == 0;
    case TermSource::None:
        return false;
    }
    return false;
}

} // namespace

ConditionTerm TermAtPosition(int position) {
    for (const GridRow& row : kGridRows) {
        if (position >= row.firstPosition && position < row.firstPosition + row.cells) {
            return {row.source, static_cast<std::uint8_t>(position - row.firstPosition + 1)};
        }
    }
    return {};
}

const char* TermSourceName(TermSource source) {
    switch (source) {
    case TermSource::RgA:
        return "A";
    case TermSource::RgB:
        return "B";
    case TermSource::RgC:
        return "C";
    case TermSource::Ct1:
        return "CT1";
    case TermSource::Ct1Inverted:
        return "неCT1";
    case TermSource::Ct2:
        return "CT2";
    case TermSource::Ct2Inverted:
        return "неCT2";
    case TermSource::None:
        return "";
    }
    return "";
}

void Accept(ConditionSet& set, const std::array<SelectionGrid, kConditionCount>& grids) {
    for (std::size_t x = 0; x < kConditionCount; ++x) {
        Condition& condition = set.conditions[x];
        condition.terms = {};
        condition.termCount = 0;
        for (int p = 0; p < kGridPositions; ++p) {
            if (grids[x][static_cast<std::size_t>(p)]) {
                condition.terms[condition.termCount++] = TermAtPosition(p);
            }
        }
        condition.formula = BuildFormula(condition);
    }
}

const std::string& FormulaText(const ConditionSet& set, int x) {
    return set.conditions[static_cast<std::size_t>(x - 1)].formula;
}

bool Evaluate(const MachineState& machine, int x) {
    const Condition& condition = machine.conditions.conditions[static_cast<std::size_t>(x - 1)];
    if (condition.termCount == 0) {
        return false;
    }
    for (int i = 0; i < condition.termCount; ++i) {
        if (!TermHolds(machine, condition.terms[static_cast<std::size_t>(i)])) {
            return false;
        }
    }
    return true;
}

} // namespace wb
