#pragma once

#include "bit_cells.h"
#include "machine_state.h"
#include "panel.h"
#include "work.h"

#include <array>
#include <string_view>

namespace wb {

// A register or a counter member of Owner: the constants are of both widths.
template <class Owner> struct CellsMember {
    constexpr CellsMember(Register Owner::*reg) : reg_(reg) {}
    constexpr CellsMember(Counter Owner::*counter) : counter_(counter) {}

    constexpr int Width() const { return reg_ != nullptr ? Register::kSize : Counter::kSize; }
    // Calls f with the register or counter this member names in owner.
    template <class O, class F> constexpr decltype(auto) Visit(O& owner, F&& f) const {
        return reg_ != nullptr ? f(owner.*reg_) : f(owner.*counter_);
    }

private:
    Register Owner::*reg_ = nullptr;
    Counter Owner::*counter_ = nullptr;
};

// One row per constant input: everything data entry, opening and saving and the tests need to
// know about it. Its caption on the main window ("RG A") is the layout's.
struct ConstantInfo {
    std::string_view name; // in a file: "constant A 00000101"
    Entry entry;
    CellsMember<MachineState> machine;
    CellsMember<Work> work;
};

inline constexpr std::array<ConstantInfo, 5> kConstants{{
    {"A", Entry::Edit25, &MachineState::ConstA, &Work::constA},
    {"B", Entry::Edit26, &MachineState::ConstB, &Work::constB},
    {"C", Entry::Edit27, &MachineState::ConstC, &Work::constC},
    {"CT1", Entry::Edit28, &MachineState::ConstCt1, &Work::constCt1},
    {"CT2", Entry::Edit29, &MachineState::ConstCt2, &Work::constCt2},
}};
inline constexpr std::size_t kConstantCount = kConstants.size();

// The row of a constant's entry.
constexpr const ConstantInfo& ConstantOf(Entry entry) {
    for (const ConstantInfo& row : kConstants) {
        if (row.entry == entry) {
            return row;
        }
    }
    return kConstants[0]; // not reached for the five constants' entries
}

// A constant's value in a machine or a work.
template <class Owner> constexpr unsigned ValueIn(const Owner& owner, CellsMember<Owner> member) {
    return member.Visit(owner, [](const auto& cells) { return CellsValue(cells); });
}
template <class Owner>
constexpr void StoreIn(Owner& owner, CellsMember<Owner> member, unsigned value) {
    member.Visit(owner, [value](auto& cells) { StoreValue(value, cells); });
}
template <class Owner> Text BinaryTextIn(const Owner& owner, CellsMember<Owner> member) {
    return member.Visit(owner, [](const auto& cells) { return BinaryText(cells); });
}

} // namespace wb
