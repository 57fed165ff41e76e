#pragma once

#include "workbench.h"

namespace wb {

// The clock tick: one data-entry, execute or write step, and the next-address rule.

// Makes word the CurrentWord through SetWordCells, О/У cell first, then writes the four
// field texts of the word.
void ShowWord(Workbench& bench, MicroInstruction word);
// The three answers the next-address rule reads from the addressing type.
struct AddressRules {
    bool natural = false;
    bool one = false; // the one-address rule is in force
    bool two = false; // the two-address rule is in force
};
constexpr AddressRules RulesOf(const AddressingMode& mode) {
    return {IsNatural(mode), OneAddressRuleInForce(mode), TwoAddressRuleInForce(mode)};
}

// The next-address rule, the one place it is written: the address after the word executed at
// address, with holds(x) the truth of condition x (1..3), asked at most once. The tick passes
// the addressing it finds; an automatic run passes rules fixed for its loop, which the
// compiler folds in.
template <class Holds>
constexpr std::uint8_t NextAddressOf(MicroInstruction word, std::uint8_t address,
                                     AddressRules rules, Holds&& holds) {
    const auto a1 = static_cast<std::uint8_t>(FieldValue(word, WordField::Address1));
    const auto a2 = static_cast<std::uint8_t>(FieldValue(word, WordField::Address2));
    const unsigned lu = FieldValue(word, WordField::Lu);
    const bool control = FieldValue(word, WordField::Ou) == 1;
    const bool natural = rules.natural;
    const bool two = rules.two;
    const bool one = rules.one;

    // The steps run in this order, each on the result of the ones before it.
    std::uint8_t next = address;
    if (lu == 0 && two) {
        next = a1;
    }
    if (lu == 0 && one) {
        next = a1;
    }
    if (natural && !control) {
        ++next;
    }
    if (natural && control && lu == 0) {
        next = a1;
    }
    if (lu >= 1 && lu <= 3) {
        // The condition sees the registers as this step's microoperation left them.
        if (holds(static_cast<int>(lu))) {
            if (two) {
                next = a2;
            }
            if (one) {
                next = static_cast<std::uint8_t>(a1 + 1);
            }
            if (natural && control) {
                next = a1;
            }
        } else {
            if (two) {
                next = a1;
            }
            if (one) {
                next = a1;
            }
            if (natural && control) {
                ++next;
            }
        }
    }
    return next;
}

// Sets MicroAddress to the next microinstruction address from CurrentWord, the addressing and
// the conditions.
void NextAddress(MachineState& machine);
// "Такт": the step that the step target and the run mode choose.
void taktClick(Workbench& bench);

} // namespace wb
