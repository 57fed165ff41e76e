#pragma once

#include "machine_state.h"
#include "micro_ops.h"

#include <string>
#include <vector>

namespace wb {

inline constexpr int kListingLines = 255; // addresses 0..254; word 255 is never written
// What the listing shows in place of the mnemonic of an MO code that no row numbers.
inline constexpr TextView kNoMnemonicText = U"Ошибка в МК";

// One line per word: address, MO code, mnemonic or kNoMnemonicText, condition.
std::vector<Text> BuildMicroListing(const std::array<MicroInstruction, kMicroMemoryWords>& memory);

} // namespace wb
