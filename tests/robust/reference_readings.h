#pragma once

// Readings of the machine and the panel written from the workbench's rules, not from the core's
// code, so that the checks compare the core against an independent account of each rule.
#include "micro_ops.h"
#include "workbench.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace wb::robust {

// Microprogram addresses are bytes: 0..255 by their type, wrapping as the machine's do.
static_assert(std::is_same_v<decltype(MachineState::MicroAddress), std::uint8_t>);

constexpr std::array<WordField, 5> kFields{WordField::Ou, WordField::Mo, WordField::Lu,
                                           WordField::Address1, WordField::Address2};
constexpr std::array<WordField, 4> kTextFields{WordField::Mo, WordField::Lu, WordField::Address1,
                                               WordField::Address2};
constexpr std::array<Entry, 5> kFieldEntries{Entry::Edit34, Entry::Edit24, Entry::Edit31,
                                             Entry::Edit32, Entry::Edit33};

inline Entry FieldEntry(WordField field) {
    return kFieldEntries[static_cast<std::size_t>(field)];
}

inline Text Ascii(std::string_view text) {
    return Text(text.begin(), text.end());
}

inline Text Decimal(unsigned value) {
    return Ascii(std::to_string(value));
}

// The field's cells, most significant first.
inline Text FieldBinary(MicroInstruction word, WordField field) {
    const FieldLayout layout = LayoutOf(field);
    Text text;
    for (int k = layout.lowCell + layout.width - 1; k >= layout.lowCell; --k) {
        text += word.Cell(k) == 1 ? U'1' : U'0';
    }
    return text;
}

// The first broken rule among checks already made, in their order; empty when all held. The
// checks only read the state, and when it is sound every one of them runs anyway.
template <typename... Failures> std::string FirstFailure(Failures... failures) {
    std::string first;
    ((first.empty() ? void(first = std::move(failures)) : void()), ...);
    return first;
}

// The first broken rule of check over items, in their order; the items after it go unchecked.
template <typename Items, typename Check>
std::string FirstFailureOf(const Items& items, const Check& check) {
    for (const auto& item : items) {
        if (std::string failure = check(item); !failure.empty()) {
            return failure;
        }
    }
    return {};
}

template <int N> Text RowBinary(BitCells<N> row) {
    Text text;
    for (int i = 1; i <= N; ++i) {
        text += row.Cell(i) == 1 ? U'1' : U'0';
    }
    return text;
}

// The value an entry rule reads from a text of a row `width` cells wide: padded with spaces in
// front to the width, "1" a one, anything else a zero, characters past the width ignored.
inline unsigned ReadBits(const Text& text, int width) {
    const auto w = static_cast<std::size_t>(width);
    const std::size_t pad = text.size() < w ? w - text.size() : 0;
    unsigned value = 0;
    for (std::size_t i = 0; i < w; ++i) {
        value <<= 1;
        if (i >= pad && text[i - pad] == U'1') {
            value |= 1u;
        }
    }
    return value;
}

inline unsigned ReadField(const Text& text, WordField field) {
    if (field == WordField::Ou) {
        return !text.empty() && text.front() == U'1' ? 1u : 0u;
    }
    return ReadBits(text, LayoutOf(field).width);
}

inline bool Agrees(const Text& text, MicroInstruction word, WordField field) {
    return ReadField(text, field) == FieldValue(word, field);
}

inline bool AllBinary(const Text& text) {
    return std::all_of(text.begin(), text.end(), [](char32_t c) { return c == U'0' || c == U'1'; });
}

// A condition's truth by walking its terms, the way the rule reads.
inline bool WalkTerms(const MachineState& m, const Condition& condition) {
    if (condition.termCount == 0) {
        return false;
    }
    for (int i = 0; i < condition.termCount; ++i) {
        const ConditionTerm term = condition.terms[static_cast<std::size_t>(i)];
        int cell = 0;
        bool wantOne = true;
        switch (term.source) {
        case TermSource::RgA:
            cell = m.RgA.Cell(term.cell);
            break;
        case TermSource::RgB:
            cell = m.RgB.Cell(term.cell);
            break;
        case TermSource::RgC:
            cell = m.RgC.Cell(term.cell);
            break;
        case TermSource::Ct1:
            cell = m.Ct1.Cell(term.cell);
            break;
        case TermSource::Ct1Inverted:
            cell = m.Ct1.Cell(term.cell);
            wantOne = false;
            break;
        case TermSource::Ct2:
            cell = m.Ct2.Cell(term.cell);
            break;
        case TermSource::Ct2Inverted:
            cell = m.Ct2.Cell(term.cell);
            wantOne = false;
            break;
        case TermSource::None:
            return false;
        }
        if ((cell == 1) != wantOne) {
            return false;
        }
    }
    return true;
}

// The grid position of a term, or nothing for a term no grid position stands for.
inline std::optional<int> PositionOf(ConditionTerm term) {
    constexpr std::array<int, 8> kFirst{-1, 0, 8, 16, 24, 29, 34, 39};
    const auto source = static_cast<std::size_t>(term.source);
    if (source < 1 || source > 7) {
        return std::nullopt;
    }
    const int cells = source <= 3 ? 8 : 5;
    if (term.cell < 1 || term.cell > cells) {
        return std::nullopt;
    }
    return kFirst[source] + term.cell - 1;
}

inline bool IsMemoryWrite(MicroInstruction word) {
    const MicroOp* row = LookupMicroOpByMo(FieldValue(word, WordField::Mo));
    return row != nullptr && row->op == MicroOpKind::WriteMemory;
}

inline bool IsValidCommand(MicroInstruction word) {
    return LookupMicroOpByMo(FieldValue(word, WordField::Mo)) != nullptr;
}

inline bool IsStop(MicroInstruction word) {
    return FieldValue(word, WordField::Mo) == 63;
}

inline std::string Fail(std::string_view rule, std::string_view detail = {}) {
    std::string text(rule);
    if (!detail.empty()) {
        text += ": ";
        text += detail;
    }
    return text;
}

inline std::string Shown(const Text& text) {
    return "\"" + ToUtf8(text) + "\"";
}

} // namespace wb::robust
