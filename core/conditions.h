#pragma once

#include "bit_cells.h"
#include "text.h"
#include "unit.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wb {

struct MachineState;

// What a term of a condition reads; the codes fix the order of the rows.
enum class TermSource : std::uint8_t {
    None = 0, // ends a term list
    RgA = 1,
    RgB = 2,
    RgC = 3,
    Ct1 = 4,
    Ct1Inverted = 5,
    Ct2 = 6,
    Ct2Inverted = 7,
};

struct ConditionTerm {
    TermSource source = TermSource::None;
    std::uint8_t cell = 0; // 1-based, cell 1 the most significant
    friend constexpr bool operator==(ConditionTerm, ConditionTerm) = default;
};

// One row per source of the designer's grid, in scan order: a condition's 44 yes/no positions
// are the rows' cells one after another, bit 0 of a row (its cell 1) first.
struct GridRow {
    TermSource source;
    int cells;
    bool inverted;            // a term holds where the cell holds 0; the label has a bar over it
    TextView name;            // in formulas and files: "A[0]", "неCT1[2]"
    std::string_view label;   // the designer's row label
    std::string_view boxName; // part of the designer's box names: "X1_RGA_0", "X3_notCT2_4"
};

inline constexpr std::array<GridRow, 7> kGridRows{{
    {TermSource::RgA, 8, false, U"A", "RG A", "RGA"},
    {TermSource::RgB, 8, false, U"B", "RG B", "RGB"},
    {TermSource::RgC, 8, false, U"C", "RG C", "RGC"},
    {TermSource::Ct1, 5, false, U"CT1", "CT1", "CT1"},
    {TermSource::Ct1Inverted, 5, true, U"неCT1", "CT1", "notCT1"},
    {TermSource::Ct2, 5, false, U"CT2", "CT2", "CT2"},
    {TermSource::Ct2Inverted, 5, true, U"неCT2", "CT2", "notCT2"},
}};

inline constexpr int kGridPositions = [] {
    int positions = 0;
    for (const GridRow& row : kGridRows) {
        positions += row.cells;
    }
    return positions;
}();
static_assert(kGridPositions == 44);
inline constexpr int kConditionCount = 3;

// The 44 yes/no positions of one condition, in scan order (RG A bits 0..7 first).
using SelectionGrid = std::array<bool, kGridPositions>;

// The term a grid position (0-based) stands for.
ConditionTerm TermAtPosition(int position);
// A position's term as formulas and files write it: "A[0]" to "неCT2[4]".
Text TermText(int position);

// Name of a source in a formula text ("A", "неCT1", ...).
TextView TermSourceName(TermSource source);

// A condition's terms folded per source: the bits that must hold 1 and those that must hold 0.
// Evaluating the masks gives the AND of the terms without walking the list on every step.
struct ConditionMasks {
    std::uint8_t rgA = 0, rgB = 0, rgC = 0;
    std::uint8_t ct1Ones = 0, ct1Zeros = 0, ct2Ones = 0, ct2Zeros = 0;

    friend bool operator==(const ConditionMasks&, const ConditionMasks&) = default;
};

struct Condition {
    std::array<ConditionTerm, kGridPositions> terms{};
    std::uint8_t termCount = 0;
    Text formula;
    ConditionMasks masks;

    friend bool operator==(const Condition&, const Condition&) = default;
};

struct ConditionSet {
    std::array<Condition, kConditionCount> conditions{};

    friend bool operator==(const ConditionSet&, const ConditionSet&) = default;
};

// Replaces all three conditions from the designer's grids.
void Accept(ConditionSet& set, const std::array<SelectionGrid, kConditionCount>& grids);

// Formula text of condition x (1..3).
const Text& FormulaText(const ConditionSet& set, int x);

// A condition's truth on the unit's bytes: the AND of its terms, false when it has none. The one
// condition test, of the tick and of the automatic run alike.
inline bool Holds(const Condition& condition, const Unit& u) {
    const ConditionMasks& k = condition.masks;
    const auto all = [](std::uint8_t bits, std::uint8_t mask) { return (bits & mask) == mask; };
    if (condition.termCount == 0) {
        return false;
    }
    return all(u.a, k.rgA) && all(u.b, k.rgB) && all(u.c, k.rgC) && all(u.ct1, k.ct1Ones) &&
           (u.ct1 & k.ct1Zeros) == 0 && all(u.ct2, k.ct2Ones) && (u.ct2 & k.ct2Zeros) == 0;
}

// Truth of condition x (1..3) on the machine's registers and counters.
bool Evaluate(const MachineState& machine, int x);

} // namespace wb
