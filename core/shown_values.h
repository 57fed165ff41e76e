#pragma once

// The values the diagram of the two units shows in its blocks, each as one text: the machine's
// registers and counters, the constants, the main memory with its address and data registers,
// the control unit's address, word, decoder, conditions and addressing.

#include "step_taken.h"
#include "text.h"
#include "workbench.h"

#include <cstdint>

namespace wb {

enum class ShownValue : std::uint8_t {
    None, // a function block: its caption alone
    RgA,
    RgB,
    RgC,
    Ct1,
    Ct2,
    ConstA,
    ConstB,
    ConstC,
    ConstCt1,
    ConstCt2,
    DataInput,        // "Данные", the next data-entry step's value
    DataEntryAddress, // the main-memory address of the next data-entry step
    Aop,              // the address register of main memory: the address last moved
    RgOp,             // its data register: the data last moved
    MemoryCell,       // the cell АОП addresses, or the one the data-entry step wrote
    MicroMemoryWord,  // the word of the step at its address
    MicroAddress,     // the address of the next microinstruction
    Ou,               // the fields of the current word
    Mo,
    Lu,
    Address1,
    Address2,
    Signal, // the decoder: the control signal of the current word's MO field
    X1,     // "= 1: A[0]&B[3]": the value, then the formula
    X2,
    X3,
    Addressing,
};

// The main-memory cell the diagram shows: the one АОП holds, or after a data-entry step the one
// it wrote.
std::uint8_t AddressedCell(const Workbench& bench, const StepTaken& step);

// The text of a value, with step the step whose lighting the diagram shows.
Text ShownValueText(const Workbench& bench, const StepTaken& step, ShownValue value);

} // namespace wb
