#pragma once

// A long text built by appending, held in blocks, so that it grows without copying again what
// it holds: a class's report, written out block by block.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

class TextBlocks {
public:
    // A piece goes whole into the last block, or into a new one when that is full.
    void Append(std::string_view piece);
    const std::vector<std::string>& Blocks() const { return blocks_; }

private:
    std::vector<std::string> blocks_;
};

} // namespace runner
