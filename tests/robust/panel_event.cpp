/*
 * Turns events held as plain data into calls on the workbench and into one-line texts for dumps.
 * Apply and Describe both visit the variant with a struct that has one overload per kind of event,
 * so a new kind does not compile until both handle it.
 */
#include "panel_event.h"

#include "commands.h"

#include <array>
#include <cstdio>

namespace wb::robust {

namespace {

// Printable characters as they are; controls, invalid code points and the like as \u{...},
// and very long pastes shortened, so that a dump stays one readable line.
std::string Quote(const Text& text) {
    constexpr std::size_t kShown = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        const char32_t c = text[i];
        // The quote and the backslash are escaped too, so that they cannot be taken for the end of
        // the text or the start of an escape.
        const bool plain = c >= 0x20 && c != 0x7F && c != U'"' && c != U'\\' &&
                           (c < 0x80 || c > 0x9F) && c < 0xD800;
        if (plain || (c > 0xDFFF && c <= 0x10FFFF && c != 0xFEFF)) {
            out += ToUtf8(TextView(&text[i], 1));
        } else {
            // The longest escape, with eight hex digits, takes 12 characters and the closing null,
            // so 16 are enough.
            std::array<char, 16> code{};
            std::snprintf(code.data(), code.size(), "\\u{%X}", static_cast<unsigned>(c));
            out += code.data();
        }
    }
    out += '"';
    // The length given is that of the whole text: 41 characters print as the first 40, then the
    // closing quote and the note "... (41 characters)".
    if (text.size() > kShown) {
        out += "... (" + std::to_string(text.size()) + " characters)";
    }
    return out;
}

std::string WindowName(Window window) {
    return std::string(wb::NameOf(window));
}

} // namespace

std::string_view NameOf(Shortcut shortcut) {
    return KeysOf(shortcut);
}

void Apply(Workbench& bench, const PanelEvent& event) {
    // Holds the workbench by reference, so each handler acts on the caller's own object.
    struct Deliver {
        Workbench& bench;
        void operator()(const EditEvent& e) const { UserEdit(bench, e.entry, e.text); }
        void operator()(const ClickEvent& e) const { UserClick(bench, e.control); }
        void operator()(const ShortcutEvent& e) const { PressShortcut(bench, e.shortcut); }
        void operator()(const DesignerBoxEvent& e) const {
            DesignerBoxClick(bench, e.condition, e.position);
        }
        void operator()(const WindowButtonEvent& e) const { WindowButtonClick(bench, e.window); }
        void operator()(const WindowCloseEvent& e) const { WindowCloseRequest(bench, e.window); }
    };
    std::visit(Deliver{bench}, event);
}

std::string Describe(const PanelEvent& event) {
    struct Describer {
        std::string operator()(const EditEvent& e) const {
            return "UserEdit " + std::string(InfoOf(e.entry).name) + " " + Quote(e.text);
        }
        std::string operator()(const ClickEvent& e) const {
            return "UserClick " + std::string(InfoOf(e.control).name);
        }
        std::string operator()(const ShortcutEvent& e) const {
            return "PressShortcut " + std::string(NameOf(e.shortcut));
        }
        std::string operator()(const DesignerBoxEvent& e) const {
            // Only the condition is shifted to count from 1: condition 2, position 43 reads as X3
            // position 43.
            return "DesignerBoxClick X" + std::to_string(e.condition + 1) + " position " +
                   std::to_string(e.position);
        }
        std::string operator()(const WindowButtonEvent& e) const {
            return "WindowButtonClick " + WindowName(e.window);
        }
        std::string operator()(const WindowCloseEvent& e) const {
            return "WindowCloseRequest " + WindowName(e.window);
        }
    };
    return std::visit(Describer{}, event);
}

} // namespace wb::robust
