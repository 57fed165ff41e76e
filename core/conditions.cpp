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

Text BuildFormula(const Condition& condition) {
    Text text;
    for (int i = 0; i < condition.termCount; ++i) {
        const ConditionTerm term = condition.terms[static_cast<std::size_t>(i)];
        if (i > 0) {
            text += U'&';
        }
        text += TermSourceName(term.source);
        text += U'[';
        text += static_cast<char32_t>(U'0' + term.cell - 1);
        text += U']';
    }
    return text;
}

void FoldTerm(ConditionMasks& masks, ConditionTerm term) {
    // Each bit only for its own kind of row: a register cell beyond 5 has no counter bit.
    const auto bit = [&term](int cells) {
        return static_cast<std::uint8_t>(1u << (cells - term.cell));
    };
    switch (term.source) {
    case TermSource::RgA:
        masks.rgA |= bit(Register::kSize);
        return;
    case TermSource::RgB:
        masks.rgB |= bit(Register::kSize);
        return;
    case TermSource::RgC:
        masks.rgC |= bit(Register::kSize);
        return;
    case TermSource::Ct1:
        masks.ct1Ones |= bit(Counter::kSize);
        return;
    case TermSource::Ct1Inverted:
        masks.ct1Zeros |= bit(Counter::kSize);
        return;
    case TermSource::Ct2:
        masks.ct2Ones |= bit(Counter::kSize);
        return;
    case TermSource::Ct2Inverted:
        masks.ct2Zeros |= bit(Counter::kSize);
        return;
    case TermSource::None:
        return;
    }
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

TextView TermSourceName(TermSource source) {
    switch (source) {
    case TermSource::RgA:
        return U"A";
    case TermSource::RgB:
        return U"B";
    case TermSource::RgC:
        return U"C";
    case TermSource::Ct1:
        return U"CT1";
    case TermSource::Ct1Inverted:
        return U"неCT1";
    case TermSource::Ct2:
        return U"CT2";
    case TermSource::Ct2Inverted:
        return U"неCT2";
    case TermSource::None:
        return U"";
    }
    return U"";
}

void Accept(ConditionSet& set, const std::array<SelectionGrid, kConditionCount>& grids) {
    for (std::size_t x = 0; x < kConditionCount; ++x) {
        Condition& condition = set.conditions[x];
        condition.terms = {};
        condition.termCount = 0;
        condition.masks = {};
        for (int p = 0; p < kGridPositions; ++p) {
            if (grids[x][static_cast<std::size_t>(p)]) {
                const ConditionTerm term = TermAtPosition(p);
                condition.terms[condition.termCount++] = term;
                FoldTerm(condition.masks, term);
            }
        }
        condition.formula = BuildFormula(condition);
    }
}

const Text& FormulaText(const ConditionSet& set, int x) {
    return set.conditions[static_cast<std::size_t>(x - 1)].formula;
}

bool Evaluate(const MachineState& machine, int x) {
    return Holds(machine.conditions.conditions[static_cast<std::size_t>(x - 1)], UnitOf(machine));
}

} // namespace wb
