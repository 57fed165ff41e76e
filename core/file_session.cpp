/*
 * Ties a workbench to the file its work came from. Opening parses the bytes, loads the work into
 * the bench, and only then replaces the session's basis and origin, so each early return leaves
 * the session untouched. Saving takes two calls: TextToSave builds the text from the current work
 * and the basis, and after the caller has written it, Saved makes that text the new basis. Differs
 * compares the bench with the basis, so it depends on both being kept in step.
 */
#include "file_session.h"

#include "open_work.h"
#include "task.h"
#include "text.h"

#include <variant>

namespace wb {

namespace {

// SaveFailure indexes kWriteFailures by the enum's value, so each row must stand at its
// enumerator's number. The closing size check catches a missing last row, which the loop can't
// see.
constexpr bool FailuresInOrder() {
    for (std::size_t i = 0; i < kWriteFailures.size(); ++i) {
        if (static_cast<std::size_t>(kWriteFailures[i].failure) != i ||
            kWriteFailures[i].reason.empty()) {
            return false;
        }
    }
    return kWriteFailures.size() == static_cast<std::size_t>(WriteFailure::Other) + 1;
}
static_assert(FailuresInOrder(), "a write failure row is out of place or lacks its reason");

} // namespace

OpenResult OpenFileText(Workbench& bench, FileSession& session, std::string_view bytes,
                        std::string_view fileName, bool example) {
    // Refused before reading, as "Открыть…" is while the main window is disabled.
    if (!bench.panel.mainEnabled) {
        return {};
    }
    auto read = ReadWorkFile(bytes, fileName);
    if (const auto* error = std::get_if<WorkFileError>(&read)) {
        std::string reason = EscapeControls(Describe(*error));
        std::string message = OpenFailure(fileName, reason);
        return {false, std::move(reason), std::move(message)};
    }
    WorkFile& file = std::get<WorkFile>(read);
    // OpenWork can still refuse a file that parsed well; the result then carries neither reason
    // nor message.
    if (!OpenWork(bench, file.work)) {
        return {};
    }
    // The move comes after OpenWork, which reads file.work, and before ShowTaskOfOpenedFile, which
    // is handed the updated session.
    session.basis = std::move(file);
    session.origin = {std::string(fileName), example};
    ShowTaskOfOpenedFile(bench, session);
    return {true, {}, {}};
}

std::string OpenFailure(std::string_view fileName, std::string_view reason) {
    return OpenRefusal(fileName) + "\n\n" + std::string(reason);
}

std::string TextToSave(const FileSession& session, const Workbench& bench) {
    return WriteWork(TakeWork(bench), session.basis);
}

void Saved(FileSession& session, const Workbench& bench, std::string_view text,
           std::optional<std::string_view> savedAs) {
    // If the text does not read back, the basis becomes the bench's present work without an
    // author's comments, so Differs still starts from what was saved.
    auto saved = ReadWorkFile(text, {});
    session.basis = std::holds_alternative<WorkFile>(saved) ? std::get<WorkFile>(std::move(saved))
                                                            : WorkFile{TakeWork(bench), {}};
    session.origin.example = false;
    if (savedAs) {
        session.origin.file = std::string(*savedAs);
    }
}

bool Differs(const FileSession& session, const Workbench& bench) {
    return !(TakeWork(bench) == session.basis.work);
}

std::string SuggestedName(const FileSession& session) {
    return session.origin.file.empty() ? std::string(kNewWorkFileName) : session.origin.file;
}

WriteFailure WriteFailureNamed(std::string_view word) {
    for (const WriteFailureRow& row : kWriteFailures) {
        if (row.word == word) {
            return row.failure;
        }
    }
    return WriteFailure::Other;
}

std::string SaveFailure(std::string_view fileName, WriteFailure failure) {
    return "Файл «" + EscapeControls(fileName) + "» не сохранён: " +
           std::string(kWriteFailures[static_cast<std::size_t>(failure)].reason) + ".";
}

} // namespace wb
