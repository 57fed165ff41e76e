#pragma once

// Replacing the work by another (a file opened or dropped, an example, a task, a link): while
// the work differs from its file, "Сохранить изменения в …?" asks first, as editors do, in the
// window SaveQuestion over the main window. The editions carry out what the answer says; the
// exit asks nothing, as the workbench never has.

#include "file_session.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wb {

struct Workbench;

enum class SaveAnswer : std::uint8_t { Save, DontSave, Cancel };

// The question's buttons, by their names in its layout table, in their Tab order.
struct SaveAnswerRow {
    SaveAnswer answer;
    std::string_view button;
};
inline constexpr std::array<SaveAnswerRow, 3> kSaveAnswers{{
    {SaveAnswer::Save, "Save"},
    {SaveAnswer::DontSave, "DontSave"},
    {SaveAnswer::Cancel, "Cancel"},
}};
std::optional<SaveAnswer> SaveAnswerNamed(std::string_view button);

// What the edition does next with the work it was about to put in.
enum class ReplaceStep : std::uint8_t {
    Replace,         // replace the work now
    SaveThenReplace, // "Сохранить" (asking a name where it asks one), then replace once saved
    Keep,            // leave everything as it is
    Wait,            // the question is open: wait for its answer
};
std::string_view NameOf(ReplaceStep step); // "replace", "saveThenReplace", "keep", "wait"

// "Сохранить изменения в sum.mpw?", in a new work based on an example or in a new one.
std::string SaveQuestionText(const WorkOrigin& origin);

// Before the work is replaced: Keep while the main window is disabled, Replace when the work is
// its file's, else the question opens over the main window with its text and the edition waits.
ReplaceStep AskBeforeReplacing(Workbench& bench, const FileSession& session);

// The answer closes the question and gives the main window back: "Сохранить" saves then
// replaces, "Не сохранять" replaces, "Отмена" (and Escape, and the close box) keeps everything
// as it was. Keep when the question is not open.
ReplaceStep AnswerSaveQuestion(Workbench& bench, SaveAnswer answer);

} // namespace wb
