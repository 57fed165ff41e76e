/*
 * Lets a web page drive one workbench through plain C functions, with a session pointer as the
 * handle. User actions arrive as names or numbers, are checked, become a wb::UserEvent and go
 * through Do to the workbench and its story together. Other calls act on the workbench, the story
 * or the file record directly, and the page then reads the result back as text or JSON. Text
 * results share one buffer in the session, so the page must copy each before asking for the next.
 * Saving takes two steps: the page fetches the text, writes it out, then reports success so that
 * the work counts as saved.
 */
#include "bridge.h"

#include "commands.h"
#include "file_session.h"
#include "json_writer.h"
#include "open_work.h"
#include "panel_json.h"
#include "save_question.h"
#include "self_check.h"
#include "shell.h"
#include "story.h"
#include "task.h"
#include "text.h"
#include "user_events.h"
#include "work_caption.h"
#include "work_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One workbench and its story, the file its work is based on, and the last string handed out.
struct BridgeSession {
    wb::Workbench bench;
    // Every user event goes through the story, as the desktop's windows deliver them.
    wb::Story story;
    // Whether the views the last step changed are marked: the user's choice, kept by the page.
    bool marking = true;
    // The file the work is based on, and where the work comes from.
    wb::FileSession file;
    // Owns the bytes that the last returned BridgeText points to. A short string may keep its
    // characters inside the object itself, so the session has to stay at one address while the
    // page holds a result.
    std::string out;
    BridgeText handed{};

    // Takes over the text and returns a view of it, valid until the next Hand on this session or
    // its destruction. The pointer is taken after the move, since the assignment may change the
    // buffer that out uses. An empty text still gives a non-null result with length 0.
    const BridgeText* Hand(std::string text) {
        out = std::move(text);
        handed = {out.data(), out.size()};
        return &handed;
    }
};

namespace {

// A key of the core's menu as the command table writes it: "Ctrl+T".
std::optional<wb::Shortcut> ShortcutNamed(std::string_view key) {
    const wb::CommandRow* row = wb::RowOfKeys(key);
    // The row's keys must equal the given name exactly, and its action must be a Shortcut; a row
    // that holds another kind of action gives nothing, just as an unknown key does.
    const auto* shortcut =
        row == nullptr || row->keys != key ? nullptr : std::get_if<wb::Shortcut>(&row->action);
    return shortcut == nullptr ? std::nullopt : std::optional(*shortcut);
}

std::string LinesJson(const std::vector<std::string>& lines) {
    wb::JsonWriter json;
    json.Open('[');
    for (const std::string& line : lines) {
        json.String(line);
    }
    json.Close(']');
    return json.Take();
}

bool WorkDiffers(const BridgeSession& session) {
    return wb::Differs(session.file, session.bench);
}

// Shared by BridgeOpenWork and BridgeOpenExample, which differ only in the example flag. The
// result is {"opened": true}, or "opened": false with a reason and a message for the user.
const BridgeText* Open(BridgeSession* session, const char* bytes, std::size_t length,
                       std::string_view fileName, bool example) {
    const wb::OpenResult result = wb::OpenFileText(
        session->bench, session->file, std::string_view(bytes, length), fileName, example);
    wb::JsonWriter json;
    // A refusal returns before StartStory, so the undo history of the present work survives a file
    // that could not be opened.
    if (!result.opened) {
        json.Object({{"opened", false}, {"reason", result.reason}, {"message", result.message}});
        return session->Hand(json.Take());
    }
    // The opened work is the first state of a new history.
    wb::StartStory(session->story, session->bench);
    json.Object({{"opened", true}});
    return session->Hand(json.Take());
}

void Do(BridgeSession* session, const wb::UserEvent& event) {
    wb::Do(session->bench, session->story, event);
}

wb::UserEvent EventOf(wb::UserEvent::Kind kind) {
    wb::UserEvent event;
    event.kind = kind;
    return event;
}

} // namespace

extern "C" {

const char* BridgeTextBytes(const BridgeText* text) {
    return text->bytes;
}

std::size_t BridgeTextLength(const BridgeText* text) {
    return text->length;
}

// The caller owns the session and must release it with BridgeDestroy. StartUp is delivered here,
// so no other call can reach a workbench that has not had it.
BridgeSession* BridgeCreate() {
    auto* session = new BridgeSession{};
    Do(session, EventOf(wb::UserEvent::Kind::StartUp));
    return session;
}

// Texts handed out by this session die with it. A null session is accepted, as delete ignores it.
void BridgeDestroy(BridgeSession* session) {
    delete session;
}

// The entry is looked up by name, while the text is UTF-8 given by its length and needs no closing
// zero. Returns 0 for an unknown entry, before an event is made; 1 means the event was delivered,
// not that it changed something.
int BridgeUserEdit(BridgeSession* session, const char* entry, const char* text,
                   std::size_t length) {
    const std::optional<wb::Entry> named = wb::EntryNamed(entry);
    if (!named) {
        return 0;
    }
    wb::UserEvent event = EventOf(wb::UserEvent::Kind::Edit);
    event.entry = *named;
    event.text = wb::FromUtf8(std::string_view(text, length));
    Do(session, event);
    return 1;
}

int BridgeUserClick(BridgeSession* session, const char* control) {
    const std::optional<wb::Control> named = wb::ControlNamed(control);
    if (!named) {
        return 0;
    }
    wb::UserEvent event = EventOf(wb::UserEvent::Kind::Click);
    event.control = *named;
    Do(session, event);
    return 1;
}

int BridgePressShortcut(BridgeSession* session, const char* shortcut) {
    const std::optional<wb::Shortcut> named = ShortcutNamed(shortcut);
    if (!named) {
        return 0;
    }
    wb::UserEvent event = EventOf(wb::UserEvent::Kind::Shortcut);
    event.shortcut = *named;
    Do(session, event);
    return 1;
}

int BridgeDesignerBoxClick(BridgeSession* session, int condition, int position) {
    // Both numbers count from zero, so kConditionCount and kGridPositions themselves are already
    // refused.
    if (condition < 0 || condition >= wb::kConditionCount || position < 0 ||
        position >= wb::kGridPositions) {
        return 0;
    }
    wb::UserEvent event = EventOf(wb::UserEvent::Kind::DesignerBox);
    event.condition = condition;
    event.position = position;
    Do(session, event);
    return 1;
}

// A secondary window's button or close box (the trace window's key, Escape, is its button).
static int WindowAnswer(BridgeSession* session, const char* window, wb::UserEvent::Kind kind) {
    const std::optional<wb::Window> named = wb::WindowNamed(window);
    if (!named) {
        return 0;
    }
    wb::UserEvent event = EventOf(kind);
    event.window = *named;
    Do(session, event);
    return 1;
}

int BridgeWindowButtonClick(BridgeSession* session, const char* window) {
    return WindowAnswer(session, window, wb::UserEvent::Kind::WindowButton);
}

int BridgeWindowCloseRequest(BridgeSession* session, const char* window) {
    return WindowAnswer(session, window, wb::UserEvent::Kind::WindowClose);
}

void BridgeMainWindowCloseRequest(BridgeSession* session) {
    Do(session, EventOf(wb::UserEvent::Kind::MainClose));
}

// Packs two flags into one number: 1 for enabled, 2 for ticked, so an enabled and ticked control
// gives 3 and a disabled, unticked one 0. An unknown name gives -1, which must be tested before
// the bits, because -1 has all of them set.
int BridgeViewOf(BridgeSession* session, const char* control) {
    const std::optional<wb::Control> named = wb::ControlNamed(control);
    if (!named) {
        return -1;
    }
    const wb::ControlView view = wb::ViewOf(session->bench, *named);
    return (view.enabled ? 1 : 0) | (view.ticked ? 2 : 0);
}

int BridgeEntryShown(BridgeSession* session, const char* entry) {
    const std::optional<wb::Entry> named = wb::EntryNamed(entry);
    if (!named) {
        return -1;
    }
    return wb::EntryShown(session->bench, *named) ? 1 : 0;
}

// An empty text means that no window holds the main one.
const BridgeText* BridgeWindowHoldingMain(BridgeSession* session) {
    const std::optional<wb::Window> holding = wb::WindowHoldingMain(session->bench);
    return session->Hand(holding ? std::string(wb::NameOf(*holding)) : std::string());
}

const BridgeText* BridgeOpenWork(BridgeSession* session, const char* bytes, std::size_t length,
                                 const char* fileName, std::size_t fileNameLength) {
    return Open(session, bytes, length, std::string_view(fileName, fileNameLength), false);
}

const BridgeText* BridgeOpenExample(BridgeSession* session, const char* bytes, std::size_t length,
                                    const char* fileName, std::size_t fileNameLength) {
    return Open(session, bytes, length, std::string_view(fileName, fileNameLength), true);
}

// Only produces the text; the work still counts as unsaved until BridgeWorkSaved or
// BridgeWorkSavedAs is called.
const BridgeText* BridgeTakeWork(BridgeSession* session) {
    return session->Hand(wb::TextToSave(session->file, session->bench));
}

// Call this once the write has succeeded and before any further edit: the text is made again from
// the workbench as it stands now, not remembered from BridgeTakeWork.
void BridgeWorkSaved(BridgeSession* session) {
    wb::Saved(session->file, session->bench, wb::TextToSave(session->file, session->bench));
}

void BridgeWorkSavedAs(BridgeSession* session, const char* fileName, std::size_t length) {
    wb::Saved(session->file, session->bench, wb::TextToSave(session->file, session->bench),
              std::string_view(fileName, length));
}

const BridgeText* BridgeAskBeforeReplacing(BridgeSession* session) {
    return session->Hand(
        std::string(wb::NameOf(wb::AskBeforeReplacing(session->bench, session->file))));
}

// Returns the name of the step to take next. An unknown button gives null without touching the
// buffer, so the previous text stays valid.
const BridgeText* BridgeAnswerSaveQuestion(BridgeSession* session, const char* button) {
    const std::optional<wb::SaveAnswer> answer = wb::SaveAnswerNamed(button);
    if (!answer) {
        return nullptr;
    }
    return session->Hand(std::string(wb::NameOf(wb::AnswerSaveQuestion(session->bench, *answer))));
}

// The mark is put on after the caption is built from the origin, and it is worked out afresh on
// each call, so the page should ask again after a change or a save.
const BridgeText* BridgeCaption(BridgeSession* session, const char* title, std::size_t length) {
    return session->Hand(
        wb::MarkChanged(wb::WorkCaption(std::string_view(title, length), session->file.origin),
                        WorkDiffers(*session)));
}

const BridgeText* BridgeOpenRefusal(BridgeSession* session, const char* fileName,
                                    std::size_t length) {
    return session->Hand(wb::OpenRefusal(std::string_view(fileName, length)));
}

const BridgeText* BridgeSaveFailure(BridgeSession* session, const char* fileName,
                                    std::size_t length, const char* failure) {
    return session->Hand(
        wb::SaveFailure(std::string_view(fileName, length), wb::WriteFailureNamed(failure)));
}

int BridgeSaveAsksName(BridgeSession* session) {
    return wb::SaveAsksName(session->file.origin) ? 1 : 0;
}

const BridgeText* BridgeSuggestedName(BridgeSession* session) {
    return session->Hand(wb::SuggestedName(session->file));
}

const BridgeText* BridgePanelState(BridgeSession* session) {
    return session->Hand(
        wb::PanelJson(session->bench, WorkDiffers(*session), {session->story, session->marking}));
}

// Returns 0 when there is nothing to undo, and then neither the workbench nor the story is
// touched.
int BridgeUndo(BridgeSession* session) {
    if (!wb::CanUndo(session->bench, session->story)) {
        return 0;
    }
    wb::Undo(session->bench, session->story);
    return 1;
}

int BridgeRedo(BridgeSession* session) {
    if (!wb::CanRedo(session->bench, session->story)) {
        return 0;
    }
    wb::Redo(session->bench, session->story);
    return 1;
}

// Opening the trace makes no user event, so typing is ended on the story explicitly first.
void BridgeOpenTrace(BridgeSession* session) {
    wb::EndTyping(session->story);
    wb::OpenTrace(session->bench);
}

int BridgeReturnToRow(BridgeSession* session, int row) {
    // The sign is tested before the cast, since -1 as std::size_t would become a huge number. With
    // 3 rows, 0 to 2 pass and 3 is refused.
    if (row < 0 || static_cast<std::size_t>(row) >= wb::TraceRowCount(session->story)) {
        return 0;
    }
    wb::ReturnToRow(session->bench, session->story, static_cast<std::size_t>(row));
    return 1;
}

void BridgeOpenDiagram(BridgeSession* session) {
    wb::OpenDiagram(session->bench);
}

// Unlike BridgeReturnToRow, this is given the story alone, so looking at a row leaves the
// workbench as it is.
int BridgeViewRow(BridgeSession* session, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= wb::TraceRowCount(session->story)) {
        return 0;
    }
    wb::ViewRow(session->story, static_cast<std::size_t>(row));
    return 1;
}

const BridgeText* BridgeDiagramState(BridgeSession* session) {
    return session->Hand(wb::DiagramStateJson(session->bench, session->story));
}

// Any non-zero value turns marking on. The choice lives in the session, outside the workbench, and
// takes effect when BridgePanelState is next read.
void BridgeSetMarking(BridgeSession* session, int on) {
    wb::EndTyping(session->story);
    session->marking = on != 0;
}

// Negative arguments are raised to 0 before the cast: from -5 with count 20 asks for 20 rows
// starting at row 0.
const BridgeText* BridgeTraceRows(BridgeSession* session, int from, int count) {
    return session->Hand(wb::TraceRowsJson(session->story,
                                           from < 0 ? 0 : static_cast<std::size_t>(from),
                                           count < 0 ? 0 : static_cast<std::size_t>(count)));
}

// Checks the work against the basis kept in the file record. The lines to show are read separately
// with BridgeCheckLines.
int BridgeSelfCheck(BridgeSession* session) {
    wb::EndTyping(session->story);
    return wb::SelfCheck(session->bench, session->file.basis) ? 1 : 0;
}

const BridgeText* BridgeCheckLines(BridgeSession* session) {
    return session->Hand(LinesJson(session->bench.panel.checkLines));
}

int BridgeShowTask(BridgeSession* session) {
    wb::EndTyping(session->story);
    return wb::ShowTask(session->bench, session->file) ? 1 : 0;
}

const BridgeText* BridgeTaskLines(BridgeSession* session) {
    return session->Hand(LinesJson(session->bench.panel.taskLines));
}

} // extern "C"
