/*
 * Accept turns the ticked positions of each condition's grid into terms, a formula text and bit
 * masks, all in one pass, so the three describe the same selection. TermAtPosition maps a position
 * to its row and cell and serves both the terms and the text. Evaluate and FormulaText read what
 * Accept stored and count conditions from 1.
 */
#include "conditions.h"

#include "machine_state.h"

namespace wb {

namespace {

void FoldTerm(ConditionMasks& masks, ConditionTerm term) {
    // Each bit only for its own kind of row: a register cell beyond 5 has no counter bit.
    const auto bit = [&term](int cells) {
        // Same layout as BitCells, cell 1 highest: register cell 1 gives 8 - 1 = bit 7, counter
        // cell 5 gives 5 - 5 = bit 0.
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
        if (position >= 0 && position < row.cells) {
            return {row.source, static_cast<std::uint8_t>(position + 1)};
        }
        // What is left is the offset into the rows that follow: after a first row of 8 cells,
        // position 9 becomes 1, cell 2 of the second row.
        position -= row.cells;
    }
    return {};
}

Text TermText(int position) {
    const ConditionTerm term = TermAtPosition(position);
    Text text(TermSourceName(term.source));
    text += U'[';
    // Cells count from 1 but print from 0: cell 8 shows as "[7]".
    text += static_cast<char32_t>(U'0' + term.cell - 1);
    text += U']';
    return text;
}

TextView TermSourceName(TermSource source) {
    for (const GridRow& row : kGridRows) {
        if (row.source == source) {
            return row.name;
        }
    }
    return U"";
}

void Accept(ConditionSet& set, const std::array<SelectionGrid, kConditionCount>& grids) {
    for (std::size_t x = 0; x < kConditionCount; ++x) {
        Condition& condition = set.conditions[x];
        // Cleared first, so a new selection replaces the old one; with nothing ticked the formula
        // stays empty.
        condition.terms = {};
        condition.termCount = 0;
        condition.masks = {};
        condition.formula.clear();
        for (int p = 0; p < kGridPositions; ++p) {
            if (grids[x][static_cast<std::size_t>(p)]) {
                const ConditionTerm term = TermAtPosition(p);
                condition.formula += condition.termCount == 0 ? U"" : U"&";
                condition.formula += TermText(p);
                condition.terms[condition.termCount++] = term;
                FoldTerm(condition.masks, term);
            }
        }
    }
}

const Text& FormulaText(const ConditionSet& set, int x) {
    return set.conditions[static_cast<std::size_t>(x - 1)].formula;
}

bool Evaluate(const MachineState& machine, int x) {
    return Holds(machine.conditions.conditions[static_cast<std::size_t>(x - 1)], UnitOf(machine));
}

} // namespace wb
