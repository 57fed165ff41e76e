#pragma once

#include "machine_state.h"
#include "micro_ops.h"

#include <string>
#include <vector>

namespace wb {

inline constexpr int kListingLines = 255; // addresses 0..254; word 255 is never written

// One line per word: address, MO code, mnemonic or "Ошибка в МК", condition.
std::vector<Text> BuildMicroListing(const std::array<MicroInstruction, kMicroMemoryWords>& memory,
                                    const std::array<MicroOp, kMicroOpRows>& table);

} // namespace wb
