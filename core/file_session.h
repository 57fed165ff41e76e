#pragma once

// The open file's session, one for the desktop windows and the browser edition: the file the work
// is based on (its basis, kept so that a save keeps what its author wrote), where the work comes
// from (the caption's file or example), what opening and saving do to them, and the messages of
// a refused file and a failed save. The editions move bytes and names; the rules are here.

#include "work_caption.h"
#include "work_file.h"
#include "workbench.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace wb {

struct FileSession {
    WorkFile basis{}; // the work and its author's comments as the file holds them
    WorkOrigin origin{};
};

// How an opening went. A refused file leaves the workbench and the session as they were; so does
// an opening while the main window is disabled, which does not even read the file (reason and
// message empty).
struct OpenResult {
    bool opened = false;
    std::string reason;  // why the file was refused, escaped for showing
    std::string message; // the whole text the editions show for it: OpenFailure's
};

// Reads a file's text (the name without its folder, as its bytes) and opens its work: the file
// becomes the session's basis and origin (an example's work is a new one based on it).
OpenResult OpenFileText(Workbench& bench, FileSession& session, std::string_view bytes,
                        std::string_view fileName, bool example);

// "Файл «NAME» не открыт, работа не изменилась.", a blank line, and the reason.
std::string OpenFailure(std::string_view fileName, std::string_view reason);

// The file's text for the work now, keeping what the basis's author wrote.
std::string TextToSave(const FileSession& session, const Workbench& bench);

// `text` (TextToSave's) is now the file's: read back, it is the basis of the next save, and the
// work is no longer an example's. A save under a name (without its folder) makes the work that
// file's.
void Saved(FileSession& session, const Workbench& bench, std::string_view text,
           std::optional<std::string_view> savedAs = std::nullopt);

// Whether the work differs from its file (a new work: from the empty one).
bool Differs(const FileSession& session, const Workbench& bench);

// The name "Сохранить как…" offers: the file's or the example's, or a new work's.
std::string SuggestedName(const FileSession& session);

// Why a file was not written, as each edition's file system says it.
enum class WriteFailure { NoPermission, NoSpace, WriteError, IsFolder, NoFolder, NotOpened, Other };

struct WriteFailureRow {
    WriteFailure failure;
    std::string_view word;   // the page's name for it
    std::string_view reason; // the message's
};
inline constexpr auto kWriteFailures = std::to_array<WriteFailureRow>({
    {WriteFailure::NoPermission, "permission", "нет прав на запись"},
    {WriteFailure::NoSpace, "space", "не хватает места на диске"},
    {WriteFailure::WriteError, "write", "ошибка записи (возможно, диск заполнен)"},
    {WriteFailure::IsFolder, "folder", "это папка, а не файл"},
    {WriteFailure::NoFolder, "noFolder", "такой папки нет"},
    {WriteFailure::NotOpened, "notOpened", "файл не открывается для записи"},
    {WriteFailure::Other, "other", "файл не записан"},
});

// The failure of a word, Other for a word of none.
WriteFailure WriteFailureNamed(std::string_view word);

// "Файл «NAME» не сохранён: REASON.", the name shown with its control characters escaped.
std::string SaveFailure(std::string_view fileName, WriteFailure failure);

} // namespace wb
