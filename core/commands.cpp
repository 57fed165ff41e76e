#include "commands.h"

namespace wb {

namespace {

// The k-th row of a kind holds the kind's k-th enumerator, so that a row read by its enum is the
// enum's own.
template <class Kind> constexpr bool InEnumOrder() {
    int next = 0;
    for (const CommandRow& row : kCommands) {
        if (std::holds_alternative<Kind>(row.action)) {
            if (static_cast<int>(std::get<Kind>(row.action)) != next) {
                return false;
            }
            ++next;
        }
    }
    return true;
}

static_assert(InEnumOrder<Shortcut>(), "a shortcut row is out of its enum's order or missing");
static_assert(InEnumOrder<FileCommand>(), "a file command row is out of order or missing");
static_assert(InEnumOrder<StoryCommand>(), "a story command row is out of order or missing");
// The last enumerators: a missing last row fails here (an enumerator added after them moves
// these lines, and PressShortcut's switch and the editions' own switches ask for its handler).
static_assert(kShortcutCount == static_cast<int>(Shortcut::CtrlQ) + 1);
static_assert(kFileCommandCount == static_cast<int>(FileCommand::Task) + 1);
static_assert(kStoryCommandCount == static_cast<int>(StoryCommand::Diagram) + 1);

constexpr bool EveryRowWhole() {
    for (const CommandRow& row : kCommands) {
        if (row.caption.empty() || row.keys.empty() || row.does.empty()) {
            return false;
        }
    }
    return true;
}
static_assert(EveryRowWhole(), "a command row lacks its caption, its key or what it does");

// No key is bound twice, in either edition.
constexpr bool KeysUnique() {
    std::array<std::string_view, kCommands.size() * 3> seen{};
    std::size_t count = 0;
    for (const CommandRow& row : kCommands) {
        for (const std::string_view keys : {row.keys, row.alsoKeys, row.browserKeys}) {
            if (keys.empty()) {
                continue;
            }
            for (std::size_t i = 0; i < count; ++i) {
                if (seen[i] == keys) {
                    return false;
                }
            }
            seen[count++] = keys;
        }
    }
    return true;
}
static_assert(KeysUnique(), "a key is bound to two commands");

} // namespace

const CommandRow* RowOfKeys(std::string_view keys) {
    if (keys.empty()) {
        return nullptr;
    }
    for (const CommandRow& row : kCommands) {
        if (row.keys == keys || row.alsoKeys == keys || row.browserKeys == keys) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace wb
