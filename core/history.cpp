/*
 * Keeps undo and redo as byte differences between successive states of the workbench. Encode turns
 * a state into an array of strings, the parts, and Decode writes such an array back. present_
 * holds the parts of the current position in full, while a step holds only the change that leads
 * from the state before it to the state after it. Undo, Redo and GoTo therefore walk present_
 * across neighbouring steps in order, then decode it once. Start must set present_ before the
 * first Commit, which measures its change against it.
 */
#include "history.h"

#include "constants.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace wb {

namespace {

// Layout of the parts array: scalars, main memory, conditions, the blocks of micro memory, then
// one part per entry text. Splitting micro memory and the texts lets a small edit be compared and
// recorded within its own part.
constexpr std::size_t kScalarsPart = 0;
constexpr std::size_t kMainMemoryPart = 1;
constexpr std::size_t kConditionsPart = 2;
constexpr std::size_t kFirstMicroPart = 3;
constexpr std::size_t kFirstTextPart = kFirstMicroPart + History::kMicroBlocks;
constexpr std::size_t kWordsPerBlock = kMicroMemoryWords / History::kMicroBlocks;
static_assert(kWordsPerBlock * History::kMicroBlocks == kMicroMemoryWords);

// Copies the value's bytes as they lie in memory, so Take must read the same types in the same
// order. Padding is copied too, which is why Encode zeroes its structs first.
template <class T> void Put(std::string& out, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const char*>(&value);
    out.append(bytes, sizeof(T));
}

// When too few bytes remain, the value keeps what it held, yet the position still moves on. Later
// reads then fail the same check instead of picking up misaligned bytes.
template <class T> void Take(const std::string& in, std::size_t& at, T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (at + sizeof(T) <= in.size()) {
        std::memcpy(&value, in.data() + at, sizeof(T));
    }
    at += sizeof(T);
}

// Counts, offsets and lengths take two bytes, so a part's size must stay below 65536.
void PutCount(std::string& out, std::size_t n) {
    Put(out, static_cast<std::uint16_t>(n));
}
std::size_t TakeCount(const std::string& in, std::size_t& at) {
    std::uint16_t n = 0;
    Take(in, at, n);
    return n;
}

// A text as bytes that give back every character, whatever it is: one byte each for a text of
// ASCII, as most entries hold, else the characters whole.
std::string TextBytes(const Text& text) {
    std::string bytes;
    bool ascii = true;
    for (char32_t c : text) {
        ascii = ascii && c < 0x80;
    }
    if (ascii) {
        bytes.reserve(text.size() + 1);
        // The leading letter tells TextOfBytes which form follows. An empty text counts as ASCII
        // and becomes the single byte "A".
        bytes += 'A';
        for (char32_t c : text) {
            bytes += static_cast<char>(c);
        }
        return bytes;
    }
    bytes += 'U';
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char32_t));
    return bytes;
}

Text TextOfBytes(std::string_view bytes) {
    Text text;
    if (bytes.empty()) {
        return text;
    }
    const char kind = bytes.front();
    bytes.remove_prefix(1);
    if (kind == 'A') {
        for (char c : bytes) {
            text += static_cast<char32_t>(static_cast<unsigned char>(c));
        }
        return text;
    }
    text.resize(bytes.size() / sizeof(char32_t));
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(char32_t));
    return text;
}

// A change is a run of records, one per changed part: the part, then either the XOR of its
// bytes in runs (same length: the same record undoes and redoes) or both whole texts.
enum : char { kXorRuns = 0, kReplace = 1 };

// Equal parts leave no record, so two equal states give an empty change. For an entry text going
// from "0" to "1", the bytes "A0" and "A1" have equal length, and the record is one run at offset
// 1 holding '0' ^ '1' = 1. Going from "0" to "01" changes the length from 2 to 3, so both versions
// are stored.
void AppendChange(std::string& out, std::size_t part, const std::string& from,
                  const std::string& to) {
    if (from == to) {
        return;
    }
    out += static_cast<char>(part);
    if (from.size() != to.size()) {
        out += kReplace;
        PutCount(out, from.size());
        out += from;
        PutCount(out, to.size());
        out += to;
        return;
    }
    out += kXorRuns;
    // The number of runs is known only after the scan, so a zero holds its place and is
    // overwritten at the end. An offset is kept rather than a pointer because appending may move
    // the string's buffer.
    const std::size_t countAt = out.size();
    PutCount(out, 0);
    std::size_t runs = 0;
    std::size_t i = 0;
    while (i < from.size()) {
        if (from[i] == to[i]) {
            ++i;
            continue;
        }
        // A run goes on over short stretches of equal bytes, which cost less than a new run.
        std::size_t end = i + 1;
        // Up to three equal bytes are bridged; the fourth ends the run. With differences at 2 and
        // 5, the run covers 2 to 5 and costs 4 bytes of offset and length plus 4 of data, against
        // 10 for two separate runs. With differences at 2 and 7, bytes 3 to 6 are equal and a
        // second run starts at 7.
        std::size_t equal = 0;
        for (std::size_t j = end; j < from.size() && equal < 4; ++j) {
            if (from[j] == to[j]) {
                ++equal;
            } else {
                equal = 0;
                end = j + 1;
            }
        }
        PutCount(out, i);
        PutCount(out, end - i);
        for (std::size_t j = i; j < end; ++j) {
            out += static_cast<char>(from[j] ^ to[j]);
        }
        ++runs;
        i = end;
    }
    const auto n = static_cast<std::uint16_t>(runs);
    std::memcpy(out.data() + countAt, &n, sizeof n);
}

std::string ChangeBetween(const History::Parts& from, const History::Parts& to) {
    std::string change;
    for (std::size_t part = 0; part < History::kParts; ++part) {
        AppendChange(change, part, from[part], to[part]);
    }
    change.shrink_to_fit();
    return change;
}

// The parts must be exactly the state on one side of the change: the earlier one for forward, the
// later one otherwise. Direction matters only to replacement records, since applying an XOR twice
// restores the original bytes.
void ApplyChange(const std::string& change, History::Parts& parts, bool forward) {
    std::size_t at = 0;
    while (at + 2 <= change.size()) {
        std::string& part = parts[static_cast<unsigned char>(change[at])];
        const char kind = change[at + 1];
        at += 2;
        if (kind == kReplace) {
            const std::size_t fromSize = TakeCount(change, at);
            const std::string from = change.substr(at, fromSize);
            at += fromSize;
            const std::size_t toSize = TakeCount(change, at);
            const std::string to = change.substr(at, toSize);
            at += toSize;
            part = forward ? to : from;
            continue;
        }
        const std::size_t runs = TakeCount(change, at);
        for (std::size_t r = 0; r < runs; ++r) {
            const std::size_t offset = TakeCount(change, at);
            const std::size_t length = TakeCount(change, at);
            // Bytes of a run beyond the part's end are ignored, while the read position still
            // passes the whole run so that the next one is read from its start.
            for (std::size_t j = 0; j < length && offset + j < part.size(); ++j) {
                part[offset + j] = static_cast<char>(part[offset + j] ^ change[at + j]);
            }
            at += length;
        }
    }
}

// Everything of the panel the history keeps: its open windows, the listing's snapshot and the
// exit are left out.
struct PanelScalars {
    std::array<bool, kControlCount> enabled;
    bool zap, vjp, mk0, op;
    std::array<bool, 5> groupShown;
    std::array<SelectionGrid, kConditionCount> designer;
};

struct MachineScalars {
    std::uint8_t a, b, c, ct1, ct2;
    std::array<std::uint8_t, kConstantCount> constants; // in the order of kConstants
    std::uint8_t dataInput;
    std::uint8_t dataEntryAddress, microAddress;
    std::uint32_t currentWord;
    bool stop;
    AddressingMode addressing;
    RunOutcome lastRunOutcome;
    int lastRunSteps;
    std::uint8_t lastRunAddress;
    StepTaken lastStep;
};

} // namespace

// Equal states must give equal bytes, because Commit decides from them whether anything happened.
// A field added here must also be added to Decode, at the same place in its part, or undo won't
// restore it.
History::Parts History::Encode(const Workbench& bench) {
    Parts parts;
    const MachineState& m = bench.machine;
    const Panel& p = bench.panel;
    // Zeroed padding and all, so that equal states give equal bytes.
    MachineScalars ms;
    std::memset(static_cast<void*>(&ms), 0, sizeof ms);
    ms.a = m.RgA.Bits();
    ms.b = m.RgB.Bits();
    ms.c = m.RgC.Bits();
    ms.ct1 = m.Ct1.Bits();
    ms.ct2 = m.Ct2.Bits();
    for (std::size_t i = 0; i < kConstantCount; ++i) {
        ms.constants[i] =
            kConstants[i].machine.Visit(m, [](const auto& cells) { return cells.Bits(); });
    }
    ms.dataInput = m.DataInput.Bits();
    ms.dataEntryAddress = m.DataEntryAddress;
    ms.microAddress = m.MicroAddress;
    ms.currentWord = m.CurrentWord.Bits();
    ms.stop = m.StopFlag;
    ms.addressing = m.addressing;
    ms.lastRunOutcome = bench.lastRunOutcome;
    ms.lastRunSteps = bench.lastRunSteps;
    ms.lastRunAddress = bench.lastRunAddress;
    ms.lastStep = bench.lastStep;
    PanelScalars ps;
    std::memset(static_cast<void*>(&ps), 0, sizeof ps);
    ps.enabled = p.enabled;
    ps.zap = p.zapTicked;
    ps.vjp = p.vjpTicked;
    ps.mk0 = p.mk0Ticked;
    ps.op = p.opTicked;
    ps.groupShown = p.groupShown;
    ps.designer = p.designer;
    Put(parts[kScalarsPart], ms);
    Put(parts[kScalarsPart], ps);
    for (const Register& cell : m.MainMemory) {
        parts[kMainMemoryPart] += static_cast<char>(cell.Bits());
    }
    for (const Condition& condition : m.conditions.conditions) {
        std::string& out = parts[kConditionsPart];
        Put(out, condition.terms);
        Put(out, condition.termCount);
        Put(out, condition.masks);
        const std::string formula = TextBytes(condition.formula);
        // The formula is the one piece of a condition whose length varies, so its size goes before
        // it; otherwise Decode could not find where the next condition starts.
        PutCount(out, formula.size());
        out += formula;
    }
    for (std::size_t w = 0; w < kMicroMemoryWords; ++w) {
        Put(parts[kFirstMicroPart + w / kWordsPerBlock], m.MicroMemory[w].Bits());
    }
    for (std::size_t e = 0; e < kEntryCount; ++e) {
        parts[kFirstTextPart + e] = TextBytes(p.TextOf(static_cast<Entry>(e)));
    }
    return parts;
}

// Assigns cells, flags and texts directly instead of going through entry rules such as
// SetEntryText's. Those rules rewrite other cells and texts, which would disturb the state being
// restored.
void History::Decode(const Parts& parts, Workbench& bench) {
    MachineState& m = bench.machine;
    Panel& p = bench.panel;
    MachineScalars ms{};
    PanelScalars ps{};
    std::size_t at = 0;
    Take(parts[kScalarsPart], at, ms);
    Take(parts[kScalarsPart], at, ps);
    m.RgA.SetBits(ms.a);
    m.RgB.SetBits(ms.b);
    m.RgC.SetBits(ms.c);
    m.Ct1.SetBits(ms.ct1);
    m.Ct2.SetBits(ms.ct2);
    for (std::size_t i = 0; i < kConstantCount; ++i) {
        kConstants[i].machine.Visit(m, [&ms, i](auto& cells) { cells.SetBits(ms.constants[i]); });
    }
    m.DataInput.SetBits(ms.dataInput);
    m.DataEntryAddress = ms.dataEntryAddress;
    m.MicroAddress = ms.microAddress;
    m.CurrentWord = MicroInstruction::FromBits(ms.currentWord);
    m.StopFlag = ms.stop;
    m.addressing = ms.addressing;
    bench.lastRunOutcome = ms.lastRunOutcome;
    bench.lastRunSteps = ms.lastRunSteps;
    bench.lastRunAddress = ms.lastRunAddress;
    bench.lastStep = ms.lastStep;
    p.enabled = ps.enabled;
    p.zapTicked = ps.zap;
    p.vjpTicked = ps.vjp;
    p.mk0Ticked = ps.mk0;
    p.opTicked = ps.op;
    p.groupShown = ps.groupShown;
    p.designer = ps.designer;
    for (std::size_t i = 0; i < m.MainMemory.size() && i < parts[kMainMemoryPart].size(); ++i) {
        m.MainMemory[i].SetBits(static_cast<unsigned char>(parts[kMainMemoryPart][i]));
    }
    at = 0;
    for (Condition& condition : m.conditions.conditions) {
        const std::string& in = parts[kConditionsPart];
        Take(in, at, condition.terms);
        Take(in, at, condition.termCount);
        Take(in, at, condition.masks);
        const std::size_t size = TakeCount(in, at);
        // substr throws when its start lies past the end, so the start is clamped; the formula
        // then comes out empty.
        condition.formula = TextOfBytes(std::string_view(in).substr(std::min(at, in.size()), size));
        at += size;
    }
    for (std::size_t w = 0; w < kMicroMemoryWords; ++w) {
        std::uint32_t bits = 0;
        // Inverse of Encode's split: the quotient by kWordsPerBlock picks the block, and the
        // remainder times 4 gives the byte within it.
        std::size_t wordAt = (w % kWordsPerBlock) * sizeof bits;
        Take(parts[kFirstMicroPart + w / kWordsPerBlock], wordAt, bits);
        m.MicroMemory[w] = MicroInstruction::FromBits(bits);
    }
    for (std::size_t e = 0; e < kEntryCount; ++e) {
        p.texts_[e] = TextOfBytes(parts[kFirstTextPart + e]);
    }
}

// Forgets all steps and makes the bench's state position 0, with span as the span that belongs to
// it.
void History::Start(const Workbench& bench, TraceSpan span) {
    present_ = Encode(bench);
    startSpan_ = span;
    steps_.clear();
    steps_.shrink_to_fit();
    position_ = 0;
    joinable_ = false;
}

// Either widens the last step or adds a new one. Widening needs a non-negative typing value equal
// to the last step's, no steps left to redo, no undo, redo or jump since that step, and no force.
// A forced call adds a step even when nothing changed. The result tells whether the history was
// touched, so it is also true when a widened step cancels out and is removed.
bool History::Commit(const Workbench& bench, TraceSpan span, int typing, bool force) {
    Parts now = Encode(bench);
    if (typing >= 0 && joinable_ && position_ == steps_.size() && position_ > 0 &&
        steps_.back().typing == typing && !force) {
        // Undoing the last change on a copy gives the state before the typing began. The change is
        // then measured from there, so typing several characters in turn stays one step.
        Parts before = present_;
        ApplyChange(steps_.back().change, before, false);
        steps_.back().change = ChangeBetween(before, now);
        steps_.back().span = span;
        present_ = std::move(now);
        // Typed back to what it was: no step at all.
        if (steps_.back().change.empty() && span == SpanAt(position_ - 1)) {
            steps_.pop_back();
            --position_;
            // The step now on top is an older one, and further typing must not be merged into it.
            joinable_ = false;
        }
        return true;
    }
    std::string change = ChangeBetween(present_, now);
    if (change.empty() && span == Span() && !force) {
        return false;
    }
    // A new step after an undo discards the steps that could have been redone, since they start
    // from a state that no longer follows.
    steps_.resize(position_);
    steps_.push_back({std::move(change), span, typing});
    ++position_;
    present_ = std::move(now);
    joinable_ = typing >= 0;
    return true;
}

// Shortens the history from its old end. The first step's span becomes that of the new position 0,
// and position_ drops by one to keep naming the same state. present_ is whole and needs no change.
// At position 0 the oldest step is one still to be redone, or there is none, so nothing is
// dropped.
bool History::DropOldest() {
    if (position_ == 0) {
        return false;
    }
    startSpan_ = steps_.front().span;
    steps_.pop_front();
    --position_;
    return true;
}

bool History::Undo(Workbench& bench) {
    if (position_ == 0) {
        return false;
    }
    // Step position_ - 1 leads into the current state, and step position_ leads out of it; Redo
    // uses the latter.
    ApplyChange(steps_[position_ - 1].change, present_, false);
    --position_;
    joinable_ = false;
    Decode(present_, bench);
    return true;
}

bool History::Redo(Workbench& bench) {
    if (position_ == steps_.size()) {
        return false;
    }
    ApplyChange(steps_[position_].change, present_, true);
    ++position_;
    joinable_ = false;
    Decode(present_, bench);
    return true;
}

// With position_ at 5, going to 2 takes back steps 4, 3 and 2 in that order; going from 2 to 5
// applies 2, 3 and 4. At most one of the two loops runs. A jump to the current position still
// rewrites the bench from present_.
bool History::GoTo(std::size_t position, Workbench& bench) {
    if (position > steps_.size()) {
        return false;
    }
    for (; position_ > position; --position_) {
        ApplyChange(steps_[position_ - 1].change, present_, false);
    }
    for (; position_ < position; ++position_) {
        ApplyChange(steps_[position_].change, present_, true);
    }
    joinable_ = false;
    Decode(present_, bench);
    return true;
}

// An estimate of memory held. Strings with a capacity of up to 15 are counted as stored within the
// object itself, larger ones as a separate buffer with its terminator. The string objects are
// already inside sizeof *this and sizeof(Step), so their own size is subtracted again.
std::size_t History::Bytes() const {
    const auto held = [](const std::string& s) {
        return sizeof s + (s.capacity() > 15 ? s.capacity() + 1 : 0);
    };
    std::size_t bytes = sizeof *this + steps_.size() * sizeof(Step);
    for (const Step& step : steps_) {
        bytes += held(step.change) - sizeof step.change;
    }
    for (const std::string& part : present_) {
        bytes += held(part) - sizeof part;
    }
    return bytes;
}

} // namespace wb
