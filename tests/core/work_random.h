#pragma once

// Random work of every shape a workbench can hold: sparse or dense memories, any conditions,
// every kept addressing.
#include "constants.h"
#include "work.h"

#include <random>

namespace wbtest {

inline wb::Work RandomWork(std::mt19937& random) {
    const auto below = [&random](unsigned n) {
        return std::uniform_int_distribution<unsigned>(0, n - 1)(random);
    };
    wb::Work work;
    work.addressing = static_cast<wb::WorkAddressing>(below(5));
    for (const wb::ConstantInfo& row : wb::kConstants) {
        wb::StoreIn(work, row.work, below(1u << row.work.Width()));
    }
    const unsigned termChance = below(4); // none, few, many, most
    for (wb::SelectionGrid& grid : work.conditions) {
        for (bool& box : grid) {
            box = below(8) < 2 * termChance;
        }
    }
    const unsigned memoryFill = below(3);
    for (int a = 0; a < wb::kLastMainAddress; ++a) {
        if (below(4) < memoryFill + (memoryFill > 0 ? 1 : 0)) {
            work.mainMemory[static_cast<std::size_t>(a)].SetBits(below(256));
        }
    }
    // A word is often one a student types: a few fields set, the rest zero.
    const unsigned words = below(4) == 0 ? 255 : below(20);
    for (unsigned i = 0; i < words; ++i) {
        const unsigned address = words == 255 ? i : below(255);
        const std::uint32_t masks[] = {1u << 25, 63u << 19, 7u << 16, 255u << 8, 255u};
        std::uint32_t bits = 0;
        for (const std::uint32_t mask : masks) {
            if (below(2) == 0) {
                bits |= static_cast<std::uint32_t>(random()) & mask;
            }
        }
        work.microMemory[address] = wb::MicroInstruction::FromBits(bits);
    }
    return work;
}

} // namespace wbtest
