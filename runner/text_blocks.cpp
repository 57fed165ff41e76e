/*
 * Packs appended pieces into strings whose capacity is reserved up front.
 */
#include "text_blocks.h"

#include <algorithm>

namespace runner {

namespace {

constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

} // namespace

void TextBlocks::Append(std::string_view piece) {
    if (blocks_.empty() || blocks_.back().size() + piece.size() > blocks_.back().capacity()) {
        // A piece longer than 1 MiB gets a block of its own length.
        blocks_.emplace_back().reserve(std::max(kBlockBytes, piece.size()));
    }
    blocks_.back() += piece;
}

} // namespace runner
