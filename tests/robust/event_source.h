#pragma once

#include "panel_event.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace wb::robust {

// Where the random decisions of a session come from: a seeded generator for the random-session
// tests, the fuzzer's bytes for the fuzz targets.
class Choices {
public:
    virtual ~Choices() = default;
    // A number in 0..bound-1; 0 when bound is 0 or 1.
    virtual std::uint32_t Below(std::uint32_t bound) = 0;
    // True once a byte source has run dry; a generator never does.
    virtual bool Exhausted() const { return false; }
};

// splitmix64: the same sequence for a seed on every platform and standard library.
class SeededChoices final : public Choices {
public:
    explicit SeededChoices(std::uint64_t seed) : state_(seed) {}
    std::uint32_t Below(std::uint32_t bound) override;

private:
    std::uint64_t state_;
};

// One byte per decision below 256, two above; zeros once the bytes are used up.
class ByteChoices final : public Choices {
public:
    explicit ByteChoices(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint32_t Below(std::uint32_t bound) override;
    bool Exhausted() const override { return exhausted_; }

private:
    std::uint32_t NextByte();
    std::span<const std::uint8_t> bytes_;
    std::size_t next_ = 0;
    bool exhausted_ = false;
};

// The next event of a session. Every event kind is drawn, aimed at every control, entry and
// window whether enabled, shown and open or not, weighted as a student works: mostly 0/1 texts
// of field width and "Такт", so that microprograms get written and run. Texts also come in any
// script and length, empty, outside the BMP, and rarely with code points that are no Unicode
// scalar values (surrogates, above U+10FFFF); a driver that cannot deliver those may drop them.
// While the main window is disabled most events go to the window that disabled it.
PanelEvent NextEvent(Choices& choices, const Workbench& bench);

} // namespace wb::robust
