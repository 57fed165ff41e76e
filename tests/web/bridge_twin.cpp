// The bridge built natively: reads commands, one a line, drives them through the same functions
// the WebAssembly module exports, and prints for each one line, the function's answer, a tab and
// the panel state ("1" from the functions that return nothing). The differential test feeds the
// same commands to the module in node.
//
//     edit ENTRY HEX | click CONTROL | key KEY | box CONDITION POSITION | button WINDOW
//     close WINDOW | closemain | view CONTROL | shown ENTRY | holding
//     open HEXNAME HEXBYTES | take | caption HEXTITLE | saved
//     undo | redo | trace | line INDEX | marking ON | lines FROM
//
// Texts and bytes are in hexadecimal (empty as "-"), so that any byte goes through a line.

#include "bridge.h"
#include "panel_json.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string FromHex(const std::string& hex) {
    std::string bytes;
    if (hex == "-") {
        return bytes;
    }
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

// A text the bridge handed out, every byte of it.
std::string Of(const BridgeText* text) {
    return std::string(BridgeTextBytes(text), BridgeTextLength(text));
}

std::string Answer(BridgeSession* session, std::istringstream& line) {
    std::string command;
    std::string a;
    std::string b;
    line >> command >> a >> b;
    if (command == "edit") {
        const std::string text = FromHex(b);
        return std::to_string(BridgeUserEdit(session, a.c_str(), text.data(), text.size()));
    }
    if (command == "click") {
        return std::to_string(BridgeUserClick(session, a.c_str()));
    }
    if (command == "key") {
        return std::to_string(BridgePressShortcut(session, a.c_str()));
    }
    if (command == "box") {
        return std::to_string(BridgeDesignerBoxClick(session, std::stoi(a), std::stoi(b)));
    }
    if (command == "button") {
        return std::to_string(BridgeWindowButtonClick(session, a.c_str()));
    }
    if (command == "close") {
        return std::to_string(BridgeWindowCloseRequest(session, a.c_str()));
    }
    if (command == "closemain") {
        BridgeMainWindowCloseRequest(session);
        return "1";
    }
    if (command == "view") {
        return std::to_string(BridgeViewOf(session, a.c_str()));
    }
    if (command == "shown") {
        return std::to_string(BridgeEntryShown(session, a.c_str()));
    }
    if (command == "holding") {
        return Of(BridgeWindowHoldingMain(session));
    }
    if (command == "open") {
        const std::string name = FromHex(a);
        const std::string bytes = FromHex(b);
        return Of(BridgeOpenWork(session, bytes.data(), bytes.size(), name.data(), name.size()));
    }
    if (command == "take") {
        return wb::JsonString(Of(BridgeTakeWork(session)));
    }
    if (command == "caption") {
        const std::string title = FromHex(a);
        return wb::JsonString(Of(BridgeCaption(session, title.data(), title.size())));
    }
    if (command == "check") {
        const int checked = BridgeSelfCheck(session);
        return std::to_string(checked) + Of(BridgeCheckLines(session));
    }
    if (command == "saved") {
        BridgeWorkSaved(session);
        return "1";
    }
    if (command == "undo") {
        return std::to_string(BridgeUndo(session));
    }
    if (command == "redo") {
        return std::to_string(BridgeRedo(session));
    }
    if (command == "trace") {
        BridgeOpenTrace(session);
        return "1";
    }
    if (command == "row") {
        return std::to_string(BridgeReturnToRow(session, std::stoi(a)));
    }
    if (command == "marking") {
        BridgeSetMarking(session, std::stoi(a));
        return "1";
    }
    if (command == "rows") {
        return Of(BridgeTraceRows(session, std::stoi(a), std::stoi(b)));
    }
    return "unknown command " + command;
}

} // namespace

int main() {
    const std::unique_ptr<BridgeSession, void (*)(BridgeSession*)> session(BridgeCreate(),
                                                                           BridgeDestroy);
    std::string text;
    while (std::getline(std::cin, text)) {
        std::istringstream line(text);
        const std::string answer = Answer(session.get(), line);
        std::cout << answer << '\t' << Of(BridgePanelState(session.get())) << '\n';
    }
    return 0;
}
