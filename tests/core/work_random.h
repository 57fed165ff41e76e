#pragma once

// Random work of every shape a workbench can hold: sparse or dense memories, any conditions,
// every kept addressing.
#include "assignment.h"
#include "constants.h"
#include "work.h"

#include <string>
#include <variant>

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

// An assignment of any shape: run from 0 or elsewhere, by "Автомат" or by ticks, and checks of
// every name, in decimal and in binary, some as a student's teacher spaces them.
inline wb::Assignment RandomAssignment(std::mt19937& random) {
    const auto below = [&random](unsigned n) {
        return std::uniform_int_distribution<unsigned>(0, n - 1)(random);
    };
    wb::Assignment assignment;
    if (below(2) == 0) {
        assignment.run.start = static_cast<std::uint8_t>(below(256));
    }
    if (below(2) == 0) {
        assignment.run.ticks = 1 + below(wb::kMaxTicks);
    }
    const char* const names[] = {"A", "B", "C", "CT1", "CT2", "address", "steps"};
    const unsigned count = below(3) == 0 ? 0 : below(8);
    for (unsigned i = 0; i < count; ++i) {
        std::string text;
        switch (below(3)) {
        case 0:
            text = "outcome = " + std::string(wb::kRunOutcomes[below(5)].word);
            break;
        case 1:
            text = "mem[" + std::to_string(below(33)) + "] = " + std::to_string(below(256));
            break;
        default: {
            const std::string name = names[below(7)];
            const unsigned max = name.starts_with("CT") ? 31 : 255;
            text = below(2) == 0 ? name + " = " + std::to_string(below(max + 1))
                                 : name + "=0b" + (below(2) == 0 ? "1" : "10");
        }
        }
        assignment.checks.push_back(std::get<wb::Check>(wb::ParseCheck(text)));
    }
    // Test cases, each with data, a run and checks of its own, or some of them.
    const unsigned cases = below(3) == 0 ? below(4) : 0;
    for (unsigned k = 0; k < cases; ++k) {
        wb::TestCase& c = assignment.cases.emplace_back();
        c.name = k == 0 ? "первый" : "case " + std::to_string(k);
        for (auto& constant : c.constants) {
            if (below(3) == 0) {
                constant = below(32);
            }
        }
        for (unsigned cell = 0; cell + 1 < wb::kMainMemoryCells; ++cell) {
            if (below(8) == 0) {
                c.memory[cell] = below(256);
            }
        }
        if (below(2) == 0) {
            c.run = wb::RunPlan{static_cast<std::uint8_t>(below(256)), std::nullopt};
            if (below(2) == 0) {
                c.run->ticks = 1 + below(1000);
            }
        }
        const unsigned own = assignment.checks.empty() ? 1 + below(3) : below(3);
        for (unsigned i = 0; i < own; ++i) {
            c.checks.push_back(std::get<wb::Check>(wb::ParseCheck(
                "mem[" + std::to_string(below(33)) + "] = " + std::to_string(below(256)))));
        }
    }
    return assignment;
}

} // namespace wbtest
