#pragma once

// The step a tick or an automatic run took last: what the diagram of the two units lights and
// its line says in words. The tick and the run note it as they go; the history keeps it with the
// state it led to, so an undo shows the step that led to the state it returns to.

#include <cstdint>
#include <type_traits>

namespace wb {

// Why the next address is what it is.
enum class NextWhy : std::uint8_t {
    Stay,          // no rule moved it
    Natural,       // the next word
    Address1,      // "Адрес 1" taken
    Address1Plus1, // "Адрес 1" + 1 taken
    Address2,      // "Адрес 2" taken
    Other,         // a sum of rules that only a state with both kinds in force reaches
};
inline constexpr int kNextWhyCount = static_cast<int>(NextWhy::Other) + 1;

enum class StepKind : std::uint8_t {
    None,      // no step since the session, the file, the reset or the initial setting began
    DataEntry, // "ОП" + "Такт": the data into main memory
    Write,     // "Запись" + "МК" + "Такт": the word into microprogram memory
    Execute,   // "Выполнение" + "МК": a word performed and the next address formed
    Invalid,   // a word whose MO field has no microoperation
};
inline constexpr int kStepKindCount = static_cast<int>(StepKind::Invalid) + 1;

struct StepTaken {
    StepKind kind = StepKind::None;
    // Execute, Invalid, Write: the microprogram address of the word; DataEntry: the main-memory
    // cell written.
    std::uint8_t address = 0;
    // False for a step refused at the end of its memory (a write at 255, data at 32), and for an
    // execute step at 255, which performs nothing but forms the next address.
    bool performed = true;
    std::uint8_t data = 0;  // DataEntry: the value stored
    std::uint32_t word = 0; // Execute, Invalid, Write: the word's 26 bits
    // Execute: the condition ЛУ asked (1..3, 0 for none), its value, the next address and why.
    std::uint8_t condition = 0;
    bool conditionValue = false;
    std::uint8_t next = 0;
    NextWhy why = NextWhy::Stay;

    friend bool operator==(const StepTaken&, const StepTaken&) = default;
};
// No padding: the history keeps the step as bytes, and equal steps must give equal bytes.
static_assert(std::has_unique_object_representations_v<StepTaken>);

} // namespace wb
