#pragma once

#include "workbench.h"

#include <cstdint>

namespace wb {

// Microinstruction field entry: the five field texts and the cells of CurrentWord.

inline constexpr std::uint32_t kOuBit = 1u << kOuCell;

// Whether the rules rewrite the four field texts ("Поле МО", "ЛУ", "Адрес 1", "Адрес 2") when
// the О/У rule clears fields. An automatic run keeps them as they were before the run.
enum class FieldTexts { Rewrite, Keep };

// The one writer of CurrentWord's cells: a change of the О/У cell runs the О/У rule.
void SetWordCell(Workbench& bench, int k, int v);
// SetWordCell for every cell in mask at once, the О/У cell first.
void SetWordCells(Workbench& bench, std::uint32_t mask, std::uint32_t bits,
                  FieldTexts texts = FieldTexts::Rewrite);
// Clears a field's cells and writes its text as zeros.
void ClearField(Workbench& bench, WordField field, FieldTexts texts = FieldTexts::Rewrite);

// Writes the five field texts as zeros, each through its change rule. "О/У" goes first, as its
// cell does in SetWordCells: under natural addressing its rule shows and hides the fields by the
// new bit and clears some of them, and the other four texts are then written over that.
void ZeroFieldTexts(Workbench& bench);

// The change rules of "О/У", "Поле МО", "ЛУ", "Адрес 1", "Адрес 2".
void Edit34Change(Workbench& bench);
void Edit24Change(Workbench& bench);
void Edit31Change(Workbench& bench);
void Edit32Change(Workbench& bench);
void Edit33Change(Workbench& bench);

} // namespace wb
