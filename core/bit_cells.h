#pragma once

#include "text.h"

#include <cstddef>
#include <cstdint>

namespace wb {

// A register, counter or memory cell of the operational unit: N cells, cell 1 the most
// significant. The cells are packed into one byte; a cell is written as 1 only when it is
// given exactly 1, so "only a cell holding exactly 1 counts" holds at every interface.
template <int N> class BitCells {
    static_assert(N >= 1 && N <= 8);

public:
    static constexpr int kSize = N;
    static constexpr std::uint8_t kMask = static_cast<std::uint8_t>((1u << N) - 1u);

    constexpr BitCells() = default;

    // Cell i, 1-based, 1 the most significant: 0 or 1.
    constexpr int Cell(int i) const { return (bits_ >> (N - i)) & 1; }
    constexpr void SetCell(int i, int v) {
        const auto bit = static_cast<std::uint8_t>(1u << (N - i));
        bits_ = v == 1 ? static_cast<std::uint8_t>(bits_ | bit)
                       : static_cast<std::uint8_t>(bits_ & ~bit);
    }

    constexpr std::uint8_t Bits() const { return bits_; }
    constexpr void SetBits(unsigned value) { bits_ = static_cast<std::uint8_t>(value & kMask); }

    friend constexpr bool operator==(BitCells, BitCells) = default;

private:
    std::uint8_t bits_ = 0;
};

using Register = BitCells<8>;
using Counter = BitCells<5>;

template <int N> constexpr unsigned CellsValue(BitCells<N> row) {
    return row.Bits();
}

// Writes the low N bits of value into the row: bit 0 into cell N, bit N-1 into cell 1.
template <int N> constexpr void StoreValue(unsigned value, BitCells<N>& row) {
    row.SetBits(value);
}

// N characters, cell 1 first: "1" for a cell holding 1, "0" otherwise.
template <int N> Text BinaryText(BitCells<N> row) {
    Text text(N, U'0');
    for (int i = 1; i <= N; ++i) {
        if (row.Cell(i) == 1) {
            text[static_cast<std::size_t>(i - 1)] = U'1';
        }
    }
    return text;
}

// Decimal digits without sign, padding or leading zeros.
Text DecimalText(unsigned value);
// The same with leading zeros up to digits: a micro address as the windows write it, "012".
Text DecimalText(unsigned value, std::size_t digits);

} // namespace wb
