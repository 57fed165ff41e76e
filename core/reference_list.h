#pragma once

#include "micro_ops.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace wb {

// The microoperation reference list, built from MicroOpTable: one line for every row but "NOP",
// in table order, the first sixteen in the left column. A line is the code, three spaces, the
// number in a column of four and the mnemonic.
inline constexpr int kReferenceLinesPerColumn = 16;
// The one line that ends in a space after its mnemonic, as the list has always shown it.
inline constexpr MicroOpKind kReferenceLineWithTrailingSpace = MicroOpKind::LoadC;

struct ReferenceLine {
    TextView text;
    int column; // 0 left, 1 right
    int row;    // from the top of its column
};

namespace detail {

constexpr bool Referenced(const MicroOp& row) {
    return row.op != MicroOpKind::Nop;
}

constexpr std::size_t ReferencedRows() {
    std::size_t count = 0;
    for (const MicroOp& row : MicroOpTable) {
        count += Referenced(row) ? 1u : 0u;
    }
    return count;
}

struct ReferenceText {
    std::array<char32_t, 48> chars{};
    std::size_t size = 0;
    constexpr void Append(TextView text) {
        for (char32_t c : text) {
            chars[size++] = c;
        }
    }
};

constexpr auto BuildReferenceTexts() {
    std::array<ReferenceText, ReferencedRows()> texts{};
    std::size_t i = 0;
    for (const MicroOp& row : MicroOpTable) {
        if (!Referenced(row)) {
            continue;
        }
        ReferenceText& text = texts[i++];
        text.Append(row.Code);
        text.Append(U"   ");
        text.Append(row.Number);
        text.Append(TextView(U"    ").substr(row.Number.size()));
        text.Append(row.Mnemonic);
        if (row.op == kReferenceLineWithTrailingSpace) {
            text.Append(U" ");
        }
    }
    return texts;
}

inline constexpr auto kReferenceTexts = BuildReferenceTexts();

constexpr auto BuildReferenceLines() {
    std::array<ReferenceLine, kReferenceTexts.size()> lines{};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int place = static_cast<int>(i);
        lines[i] = {TextView(kReferenceTexts[i].chars.data(), kReferenceTexts[i].size),
                    place / kReferenceLinesPerColumn, place % kReferenceLinesPerColumn};
    }
    return lines;
}

} // namespace detail

inline constexpr auto kReferenceLines = detail::BuildReferenceLines();

} // namespace wb
