/*
 * Decides what happens to unsaved work when another is about to take its place. AskBeforeReplacing
 * either settles the matter at once or puts a question on the panel, and AnswerSaveQuestion later
 * turns the chosen answer into the next step. Nothing is saved or replaced here: both only return
 * a ReplaceStep for the caller to carry out. Between the two calls the open window in the panel is
 * what marks a question as pending.
 */
#include "save_question.h"

#include "text.h"
#include "workbench.h"

namespace wb {

std::optional<SaveAnswer> SaveAnswerNamed(std::string_view button) {
    for (const SaveAnswerRow& row : kSaveAnswers) {
        if (row.button == button) {
            return row.answer;
        }
    }
    return std::nullopt;
}

std::string_view NameOf(ReplaceStep step) {
    switch (step) {
    case ReplaceStep::Replace:
        return "replace";
    case ReplaceStep::SaveThenReplace:
        return "saveThenReplace";
    case ReplaceStep::Keep:
        return "keep";
    case ReplaceStep::Wait:
        return "wait";
    }
    return "";
}

std::string SaveQuestionText(const WorkOrigin& origin) {
    if (origin.file.empty()) {
        return "Сохранить изменения в новой работе?";
    }
    const std::string name = EscapeControls(origin.file);
    return origin.example ? "Сохранить изменения в новой работе по примеру " + name + "?"
                          : "Сохранить изменения в " + name + "?";
}

ReplaceStep AskBeforeReplacing(Workbench& bench, const FileSession& session) {
    Panel& panel = bench.panel;
    // Tested first, so a second request made while a window holds the main one cannot overwrite
    // the pending question's text.
    if (!panel.mainEnabled) {
        return ReplaceStep::Keep;
    }
    if (!Differs(session, bench)) {
        return ReplaceStep::Replace;
    }
    panel.saveQuestion = SaveQuestionText(session.origin);
    panel.Open(Window::SaveQuestion);
    return ReplaceStep::Wait;
}

ReplaceStep AnswerSaveQuestion(Workbench& bench, SaveAnswer answer) {
    Panel& panel = bench.panel;
    if (!panel.IsOpen(Window::SaveQuestion)) {
        return ReplaceStep::Keep;
    }
    // Closed before the answer is looked at, so Cancel closes it too, and a repeated answer finds
    // no open question and gets Keep.
    panel.Close(Window::SaveQuestion);
    switch (answer) {
    case SaveAnswer::Save:
        return ReplaceStep::SaveThenReplace;
    case SaveAnswer::DontSave:
        return ReplaceStep::Replace;
    case SaveAnswer::Cancel:
        return ReplaceStep::Keep;
    }
    return ReplaceStep::Keep;
}

} // namespace wb
