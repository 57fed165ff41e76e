#pragma once

// The browser edition's interface to the core: a plain C interface, so that the page calls it
// through the WebAssembly exports as they are, and so that the native build of the tests calls
// the very same functions. One function per user event of user_events.h, plus opening and taking
// work and the panel state as JSON.
//
// Names are the desktop's control names ("Edit24", "auto", "TForm4") and the shortcuts as written
// on a key ("Ctrl+T", "F1", "Shift+F2"); texts (entry texts, files' bytes and names, titles) are
// UTF-8 with their length, both ways, so that a NUL byte is a byte like the others. A function
// given a name it does not know changes nothing and returns 0 (-1 where the answer is a number).
// Returned texts are the session's and stay valid until its next call.

#include <cstddef>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define BRIDGE_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define BRIDGE_EXPORT
#endif

extern "C" {

struct BridgeSession;

// A text the module hands out: read BridgeTextLength bytes from BridgeTextBytes.
struct BridgeText {
    const char* bytes;
    std::size_t length;
};
BRIDGE_EXPORT const char* BridgeTextBytes(const BridgeText* text);
BRIDGE_EXPORT std::size_t BridgeTextLength(const BridgeText* text);

// A workbench just started, as the desktop's main window is at its first showing.
BRIDGE_EXPORT BridgeSession* BridgeCreate();
BRIDGE_EXPORT void BridgeDestroy(BridgeSession* session);

BRIDGE_EXPORT int BridgeUserEdit(BridgeSession* session, const char* entry, const char* text,
                                 std::size_t length);
BRIDGE_EXPORT int BridgeUserClick(BridgeSession* session, const char* control);
BRIDGE_EXPORT int BridgePressShortcut(BridgeSession* session, const char* shortcut);
// 0 when the condition (0..2) or the position (0..43) is out of range.
BRIDGE_EXPORT int BridgeDesignerBoxClick(BridgeSession* session, int condition, int position);
BRIDGE_EXPORT int BridgeWindowButtonClick(BridgeSession* session, const char* window);
BRIDGE_EXPORT int BridgeWindowCloseRequest(BridgeSession* session, const char* window);
BRIDGE_EXPORT void BridgeMainWindowCloseRequest(BridgeSession* session);

// Bit 0: enabled, bit 1: ticked (or selected).
BRIDGE_EXPORT int BridgeViewOf(BridgeSession* session, const char* control);
BRIDGE_EXPORT int BridgeEntryShown(BridgeSession* session, const char* entry);
// The window's name, or "" while the main window is enabled.
BRIDGE_EXPORT const BridgeText* BridgeWindowHoldingMain(BridgeSession* session);

// Reads a file's bytes and opens the work, as "Открыть…" does: {"opened":true} or
// {"opened":false,"reason":"…","message":"…"}, the reason escaped for showing and the message
// the whole text the desktop shows for it (reason and message "" when the main window is
// disabled and the work was not even read). The file becomes the basis of the next save.
BRIDGE_EXPORT const BridgeText* BridgeOpenWork(BridgeSession* session, const char* bytes,
                                               std::size_t length, const char* fileName,
                                               std::size_t fileNameLength);
// The same for a worked example: the work is a new one based on it (the caption names the
// example, and the first save asks for a name, so that the example is never written over).
BRIDGE_EXPORT const BridgeText* BridgeOpenExample(BridgeSession* session, const char* bytes,
                                                  std::size_t length, const char* fileName,
                                                  std::size_t fileNameLength);
// The file's text for the work now, keeping what the opened file's author wrote.
BRIDGE_EXPORT const BridgeText* BridgeTakeWork(BridgeSession* session);
// The text BridgeTakeWork gave is now the file's: the basis of the next save.
BRIDGE_EXPORT void BridgeWorkSaved(BridgeSession* session);
// The same, saved under a name (without its folder): the work is now that file's.
BRIDGE_EXPORT void BridgeWorkSavedAs(BridgeSession* session, const char* fileName,
                                     std::size_t length);

// Before the work is replaced by a file, an example or a task (save_question.h): "replace",
// "keep", or "wait" while SaveQuestion asks whether to save the work first.
BRIDGE_EXPORT const BridgeText* BridgeAskBeforeReplacing(BridgeSession* session);
// SaveQuestion's button by its name ("Save", "DontSave", "Cancel"): "saveThenReplace", "replace"
// or "keep"; 0 for a name it does not know.
BRIDGE_EXPORT const BridgeText* BridgeAnswerSaveQuestion(BridgeSession* session,
                                                         const char* button);

// The page's caption under the program's title: the file or the example, "*" while the work
// differs from it (work_caption.h).
BRIDGE_EXPORT const BridgeText* BridgeCaption(BridgeSession* session, const char* title,
                                              std::size_t length);
// "Файл «NAME» не открыт, работа не изменилась.", for a file the page refuses itself.
BRIDGE_EXPORT const BridgeText* BridgeOpenRefusal(BridgeSession* session, const char* fileName,
                                                  std::size_t length);
// "Файл «NAME» не сохранён: REASON.", for a failure the page names as file_session.h's words
// do ("permission", "space", "other", …).
BRIDGE_EXPORT const BridgeText* BridgeSaveFailure(BridgeSession* session, const char* fileName,
                                                  std::size_t length, const char* failure);
// 1 when "Сохранить" asks for a name (a new work or one based on an example).
BRIDGE_EXPORT int BridgeSaveAsksName(BridgeSession* session);
// The name "Сохранить как…" offers: the file's or the example's, or a new work's.
BRIDGE_EXPORT const BridgeText* BridgeSuggestedName(BridgeSession* session);

// Everything the windows show, as one JSON object (panel_json.h), the story's part included.
BRIDGE_EXPORT const BridgeText* BridgePanelState(BridgeSession* session);

// The story (core/story.h). Every user event above is a step of work through it, and opening a
// file starts a new one. Undo and redo return 1 when they took a step back or forth, 0 where
// there is none or the designer or an error window holds the main window.
BRIDGE_EXPORT int BridgeUndo(BridgeSession* session);
BRIDGE_EXPORT int BridgeRedo(BridgeSession* session);
// The trace window, "Журнал выполнения" (TForm8): opened and brought to the front; the window
// functions above close it by its name.
BRIDGE_EXPORT void BridgeOpenTrace(BridgeSession* session);
// The workbench as right after the line of the trace window's row (0 from the first); 0 when
// there is no such row. The row that says lines were dropped does nothing.
BRIDGE_EXPORT int BridgeReturnToRow(BridgeSession* session, int row);
// "Схема" (TForm11, F8): opened and brought to the front; closed by the window functions above.
BRIDGE_EXPORT void BridgeOpenDiagram(BridgeSession* session);
// The line of the trace window's row selected without returning to it: "Схема" shows its step
// until the next event. 0 when there is no such row.
BRIDGE_EXPORT int BridgeViewRow(BridgeSession* session, int row);
// What "Схема" shows (panel_json.h, DiagramStateJson).
BRIDGE_EXPORT const BridgeText* BridgeDiagramState(BridgeSession* session);
// Whether the views the last step changed are marked (on at first).
BRIDGE_EXPORT void BridgeSetMarking(BridgeSession* session, int on);
// The trace window's rows from row from on, count at most, as the window shows them: ["…",…].
BRIDGE_EXPORT const BridgeText* BridgeTraceRows(BridgeSession* session, int from, int count);

// "Проверить" (F9): the work as it stands held against the checks of the file it is based on
// (self_check.h), and "Проверка" (TForm9) opened with the lines, the workbench left as it was
// but for that window. TForm9 is modeless: BridgeWindowButtonClick and BridgeWindowCloseRequest
// close it. 0 while the main window is disabled, which leaves everything as it was.
BRIDGE_EXPORT int BridgeSelfCheck(BridgeSession* session);
// The lines of the last check, as a JSON array of UTF-8 strings.
BRIDGE_EXPORT const BridgeText* BridgeCheckLines(BridgeSession* session);

// "Задание" (F4, task.h): the task's text, the head comment of the work's file, in TForm10,
// modeless; a task opened shows it by itself. 0 while the main window is disabled.
BRIDGE_EXPORT int BridgeShowTask(BridgeSession* session);
// The lines "Задание" shows, as a JSON array of UTF-8 strings.
BRIDGE_EXPORT const BridgeText* BridgeTaskLines(BridgeSession* session);

// The page's fixed facts (page_facts.cpp), the same for every session: strings of the module's
// own that stay valid.
// The layout tables as JSON (window_layout.h), the About window the browser edition's.
BRIDGE_EXPORT const BridgeText* BridgeLayout();
// {"entries":{"Edit1":{"editable":true,"maxLength":8},…},
//  "reference":[{"text":"…","column":0,"row":0},…],
//  "designerRows":[{"label":"RG A","boxName":"RGA","cells":8,"inverted":false},…],
//  "keys":[{"key":"Ctrl+T","second":"Alt+T","caption":"…","command":"shortcut","control":""},…,
//          {"key":"Ctrl+I",…,"command":"click","control":"SpeedButton4"}],
//  "windowKeys":{"TForm2":["Enter","Escape"],…}}
BRIDGE_EXPORT const BridgeText* BridgePageFacts();
// What a screen reader meets in each window (layout/accessible_names.h), as JSON.
BRIDGE_EXPORT const BridgeText* BridgeAccessibleNames();
// The designer's box an arrow key moves to (step 0..3: left, right, up, down), as condition *
// 44 + position; -1 for no such box or step.
BRIDGE_EXPORT int BridgeDesignerBoxBeside(int condition, int position, int step);
// Where a window read beside the main window opens in the area (from 0, 0), and how large
// (layout/window_place.h): a window of width × height, least leastWidth × leastHeight, leaving
// the main window in view; [left,top,width,height], or "" for a size out of 0..32767.
BRIDGE_EXPORT const BridgeText* BridgeClearCorner(int areaWidth, int areaHeight, int width,
                                                  int height, int mainLeft, int mainTop,
                                                  int mainWidth, int mainHeight, int leastWidth,
                                                  int leastHeight);

} // extern "C"
