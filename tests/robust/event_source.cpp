/*
 * Turns a stream of bounded random draws into panel events for test sessions. NextEvent settles
 * the kind of event first, then weighted tables and the text helpers fill in the control, entry,
 * shortcut, window or text. It reads the workbench but never changes it: a disabled main window
 * steers events to the open window, and an edit starts from the text now in the entry. Decisions
 * come through Choices, either mixed from a seed or read from a byte span. Each draw advances that
 * source, so adding, dropping or reordering one changes the rest of the session for the same seed
 * or bytes.
 */
#include "event_source.h"

#include "commands.h"
#include "micro_ops.h"

#include <algorithm>
#include <array>

namespace wb::robust {

namespace {

template <typename T> struct Weighted {
    T value;
    std::uint32_t weight;
};

// Walks the rows, taking each weight off the roll until it falls inside one. In kEdits the total
// is 99, so a roll of 30 passes Edit24 (30 - 25 = 5) and stops at Edit31, as 5 < 10.
template <typename T, std::size_t N>
T Pick(Choices& choices, const std::array<Weighted<T>, N>& table) {
    std::uint32_t total = 0;
    for (const auto& row : table) {
        total += row.weight;
    }
    std::uint32_t roll = choices.Below(total);
    for (const auto& row : table) {
        if (roll < row.weight) {
            return row.value;
        }
        roll -= row.weight;
    }
    // Reached when the weights sum to 0: Below(0) is 0, and no row has a weight above it.
    return table.front().value;
}

// "Выход" and Ctrl+Q end a session, so they come rarely and outside these tables.
constexpr std::array<Weighted<Control>, kControlCount - 1> kClicks{{
    {Control::takt, 30},
    {Control::auto_, 5},
    {Control::nah, 5},
    {Control::sb, 5},
    {Control::rew, 6},
    {Control::ff, 8},
    {Control::zap, 10},
    {Control::vjp, 10},
    {Control::mk0, 10},
    {Control::op, 6},
    {Control::est, 5},
    {Control::prinud, 5},
    {Control::one, 5},
    {Control::two, 5},
    {Control::SpeedButton1, 1},
    {Control::SpeedButton2, 1},
    {Control::SpeedButton3, 2},
    {Control::SpeedButton4, 1},
}};

// Every shortcut but Ctrl+Q, which ends a session and is drawn apart.
constexpr std::array<Weighted<Shortcut>, kShortcutCount - 1> kShortcuts{{
    {Shortcut::CtrlT, 30},
    {Shortcut::CtrlU, 8},
    {Shortcut::CtrlD, 6},
    {Shortcut::CtrlA, 8},
    {Shortcut::CtrlR, 6},
    {Shortcut::F1, 2},
    {Shortcut::CtrlM, 1},
    {Shortcut::CtrlL, 3},
    {Shortcut::ShiftF1, 4},
    {Shortcut::ShiftF2, 4},
    {Shortcut::ShiftF3, 4},
    {Shortcut::ShiftF4, 4},
}};

// An entry without a row here would leave a trailing row of weight 0, which Pick passes over, so
// that entry would never be edited.
constexpr std::array<Weighted<Entry>, kEntryCount> kEdits{{
    {Entry::Edit24, 25}, {Entry::Edit31, 10}, {Entry::Edit32, 10}, {Entry::Edit33, 8},
    {Entry::Edit34, 12}, {Entry::Edit25, 3},  {Entry::Edit26, 3},  {Entry::Edit27, 3},
    {Entry::Edit28, 3},  {Entry::Edit29, 3},  {Entry::Edit30, 8},  {Entry::Edit1, 1},
    {Entry::Edit2, 1},   {Entry::Edit3, 1},   {Entry::Edit4, 1},   {Entry::Edit5, 1},
    {Entry::Edit6, 1},   {Entry::Edit7, 1},   {Entry::Edit13, 1},  {Entry::Edit14, 1},
    {Entry::Edit15, 1},  {Entry::Edit16, 1},
}};

// The windows the main window's buttons and the core's rules open; the trace and the
// self-check's window open from the editions' own keys, which a session here does not press.
constexpr std::array kWindows{Window::TForm2, Window::TForm3, Window::TForm4,
                              Window::TForm5, Window::TForm6, Window::TForm7};

// Each band's width is its share in percent: 35 for 0 and 1, 10 for Latin letters, 7 for the other
// digits and the space, and so on. Every band yields a Unicode scalar value; NextHostileChar adds
// the rest.
char32_t NextChar(Choices& choices) {
    constexpr std::array<char32_t, 6> kLookAlikes{U'\u041E', U'\u043E', U'\u0417',
                                                  U'\u0406', U'\u0456', U'\u0421'};
    constexpr std::array<char32_t, 8> kOdd{U'\0',     U'\t',     U'\n',     U'\x7F',
                                           U'\uFEFF', U'\u200F', U'\uFFFD', U'\u0301'};
    const std::uint32_t roll = choices.Below(100);
    if (roll < 35) {
        return choices.Below(2) == 0 ? U'0' : U'1';
    }
    if (roll < 45) {
        const std::uint32_t letter = choices.Below(52);
        return letter < 26 ? U'a' + letter : U'A' + (letter - 26);
    }
    if (roll < 52) {
        const std::uint32_t pick = choices.Below(9);
        return pick == 8 ? U' ' : U'2' + pick;
    }
    if (roll < 64) {
        return U'\u0410' + choices.Below(64); // А..я
    }
    if (roll < 70) {
        return kLookAlikes[choices.Below(kLookAlikes.size())];
    }
    if (roll < 80) {
        return U'\U0001F300' + choices.Below(0x150); // emoji and pictographs
    }
    if (roll < 88) {
        return U'\U00010000' + choices.Below(0x100000); // anything outside the BMP
    }
    if (roll < 94) {
        // Draws from the BMP without its 0x800 surrogates, then closes the gap: 0xD7FF stays as it
        // is, 0xD800 becomes 0xE000 and the last value, 0xF7FF, becomes 0xFFFF.
        const std::uint32_t bmp = choices.Below(0xD800 + 0x2000);
        return bmp < 0xD800 ? bmp : 0xE000 + (bmp - 0xD800);
    }
    return kOdd[choices.Below(kOdd.size())];
}

// Code points that are no Unicode scalar values, as a careless converter might deliver them.
char32_t NextHostileChar(Choices& choices) {
    // One case in four falls back to NextChar, so a hostile text can mix valid and invalid code
    // points.
    switch (choices.Below(4)) {
    case 0:
        return 0xD800 + choices.Below(0x800);
    case 1:
        return 0x110000 + choices.Below(0x10000);
    case 2:
        return 0xFFFFFFFFu;
    default:
        return NextChar(choices);
    }
}

Text Binary(Choices& choices, std::size_t length) {
    Text text(length, U'0');
    for (char32_t& c : text) {
        c = choices.Below(2) == 0 ? U'0' : U'1';
    }
    return text;
}

Text Mixed(Choices& choices, std::size_t length, bool hostile) {
    Text text(length, U'0');
    for (char32_t& c : text) {
        c = hostile ? NextHostileChar(choices) : NextChar(choices);
    }
    return text;
}

// What the user leaves in the entry: a fresh 0/1 text, one key typed into or deleted from what
// is there, an emptied entry, a paste of anything.
Text NextText(Choices& choices, Entry entry, const Text& current) {
    // An entry whose maxLength is not positive gets a nominal width of 8.
    const int limit = InfoOf(entry).maxLength;
    const std::size_t width = limit > 0 ? static_cast<std::size_t>(limit) : 8;
    const std::uint32_t roll = choices.Below(100);
    if (roll < 45) {
        if (entry == Entry::Edit24 && choices.Below(2) == 0) {
            // A real microoperation code, so that written microprograms do something.
            BitCells<6> code;
            StoreValue(
                MicroOpTable[choices.Below(static_cast<std::uint32_t>(MicroOpTable.size()))].code,
                code);
            return BinaryText(code);
        }
        // A third of these texts have a random length from 0 to width + 2, so both short texts and
        // ones past the limit occur. For a width of 6 that is 0 to 8.
        const std::size_t length =
            choices.Below(3) == 0 ? choices.Below(static_cast<std::uint32_t>(width) + 3) : width;
        return Binary(choices, length);
    }
    if (roll < 65) {
        Text text = current;
        // With extra 1 the position may also be the end of the text, for an insertion. With extra
        // 0 it is an existing character, which needs a non-empty text, since Below(0) still
        // answers 0.
        const auto at = [&](std::size_t extra) {
            return static_cast<std::size_t>(
                choices.Below(static_cast<std::uint32_t>(text.size() + extra)));
        };
        switch (choices.Below(3)) {
        case 0:
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(at(1)), NextChar(choices));
            break;
        case 1:
            if (!text.empty()) {
                text.erase(at(0), 1);
            }
            break;
        default:
            if (!text.empty()) {
                text[at(0)] = NextChar(choices);
            }
            break;
        }
        return text;
    }
    if (roll < 72) {
        return {};
    }
    if (roll < 90) {
        return Mixed(choices, choices.Below(13), false);
    }
    if (roll < 96) {
        return Mixed(choices, 13 + choices.Below(300), false);
    }
    return Mixed(choices, choices.Below(10), true);
}

PanelEvent WindowEvent(Choices& choices, Window window) {
    if (choices.Below(2) == 0) {
        return WindowButtonEvent{window};
    }
    return WindowCloseEvent{window};
}

PanelEvent DesignerBox(Choices& choices) {
    // The cast to int comes before the subtraction, as 0 - 1 would wrap in unsigned arithmetic.
    // The condition is drawn from -1 to 3, the position from -1 to 44.
    if (choices.Below(50) == 0) {
        // Outside the grid: no window sends these, the core must still shrug them off.
        return DesignerBoxEvent{static_cast<int>(choices.Below(5)) - 1,
                                static_cast<int>(choices.Below(46)) - 1};
    }
    return DesignerBoxEvent{static_cast<int>(choices.Below(kConditionCount)),
                            static_cast<int>(choices.Below(kGridPositions))};
}

// A box of the open designer. Mostly a ticked box is cleared again once a grid holds a few, so
// that conditions stay short enough to come true and the branches get taken.
PanelEvent DesignerBoxOfOpenDesigner(Choices& choices, const Panel& panel) {
    const auto condition = choices.Below(kConditionCount);
    const SelectionGrid& grid = panel.designer[condition];
    const auto ticked = static_cast<std::uint32_t>(std::count(grid.begin(), grid.end(), true));
    // With two or more boxes ticked, two draws in three aim at a ticked one. The others fall
    // through to a box drawn from the whole grid, ticked or not.
    if (ticked > 1 && choices.Below(3) != 0) {
        std::uint32_t nth = choices.Below(ticked);
        for (std::size_t position = 0; position < grid.size(); ++position) {
            // The count goes down at ticked boxes only, because && skips the decrement elsewhere.
            // With 3, 7 and 9 ticked and nth at 1, box 3 lowers it to 0 and box 7 is returned.
            if (grid[position] && nth-- == 0) {
                return DesignerBoxEvent{static_cast<int>(condition), static_cast<int>(position)};
            }
        }
    }
    return DesignerBoxEvent{static_cast<int>(condition),
                            static_cast<int>(choices.Below(kGridPositions))};
}

// The window that disabled the main window, most of the time.
PanelEvent AtBlockingWindow(Choices& choices, const Panel& panel) {
    // The designer is looked at first. Seven events in eight go to its boxes, so that conditions
    // get built before its button or a close ends the work.
    if (panel.IsOpen(Window::TForm4)) {
        if (choices.Below(8) != 0) {
            return choices.Below(20) == 0 ? DesignerBox(choices)
                                          : DesignerBoxOfOpenDesigner(choices, panel);
        }
        return WindowEvent(choices, Window::TForm4);
    }
    for (Window window : {Window::TForm5, Window::TForm6}) {
        if (panel.IsOpen(window)) {
            return WindowEvent(choices, window);
        }
    }
    // None of the three windows looked for is open, so any window of the table will do.
    return WindowEvent(choices, kWindows[choices.Below(kWindows.size())]);
}

} // namespace

// Scales the upper 32 bits of the mixed state to the bound instead of taking a remainder: an upper
// half of 0x80000000 with bound 100 gives 50. Bounds 0 and 1 give 0 without a special case, but
// still advance the state.
std::uint32_t SeededChoices::Below(std::uint32_t bound) {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(((z >> 32) * bound) >> 32);
}

std::uint32_t ByteChoices::NextByte() {
    // The flag is set by the first read past the end, not by taking the last byte.
    if (next_ >= bytes_.size()) {
        exhausted_ = true;
        return 0;
    }
    return bytes_[next_++];
}

// A bound up to 256 costs one byte, up to 65536 two, and a larger one four, as for the characters
// outside the BMP. Bounds 0 and 1 cost none. The remainder brings the value into range: byte 230
// with bound 100 gives 30.
std::uint32_t ByteChoices::Below(std::uint32_t bound) {
    if (bound <= 1) {
        return 0;
    }
    std::uint32_t value = NextByte();
    if (bound > 256) {
        value = (value << 8) | NextByte();
        if (bound > 65536) {
            value = (value << 16) | (NextByte() << 8) | NextByte();
        }
    }
    return value % bound;
}

PanelEvent NextEvent(Choices& choices, const Workbench& bench) {
    const Panel& panel = bench.panel;
    // One event in four still takes the ordinary path below, so the disabled main window is also
    // tried.
    if (!panel.mainEnabled && choices.Below(4) != 0) {
        return AtBlockingWindow(choices, panel);
    }
    // About one event in four thousand ends the session.
    if (choices.Below(4000) == 0) {
        // Once a ByteChoices has run dry, every draw is 0 and each further event is this click on
        // Button1. That holds for a disabled main window too, since Below(4) is then 0 and the
        // branch above is skipped.
        return choices.Below(2) == 0 ? PanelEvent{ClickEvent{Control::Button1}}
                                     : PanelEvent{ShortcutEvent{Shortcut::CtrlQ}};
    }
    // Out of 1000: 340 edits, 380 clicks, 160 shortcuts, 50 designer boxes and 70 window events.
    const std::uint32_t roll = choices.Below(1000);
    if (roll < 340) {
        const Entry entry = Pick(choices, kEdits);
        // The entry must be drawn first, as its length limit and present text shape the new one.
        return EditEvent{entry, NextText(choices, entry, panel.TextOf(entry))};
    }
    if (roll < 720) {
        return ClickEvent{Pick(choices, kClicks)};
    }
    if (roll < 880) {
        return ShortcutEvent{Pick(choices, kShortcuts)};
    }
    if (roll < 930) {
        return DesignerBox(choices);
    }
    return WindowEvent(choices, kWindows[choices.Below(kWindows.size())]);
}

} // namespace wb::robust
