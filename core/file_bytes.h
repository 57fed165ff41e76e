#pragma once

#include <cstddef>
#include <string>
#include <variant>

namespace wb {

// Why a file could not be read, in Russian, as both the workbench and the grader say it.
struct FileReadError {
    std::string reason; // UTF-8: "такого файла нет", "это не обычный файл", ...
};

// The bytes of a regular file, at most limit + 1 of them, so that a reader with a limit of limit
// bytes can tell too large a file from one that fits. Anything else (a folder, a FIFO, a device,
// a socket) is refused before a byte is read, and opening never waits for a writer.
std::variant<std::string, FileReadError> ReadFileBytes(const std::string& path, std::size_t limit);

// The reason for an errno value met while opening or reading a file.
std::string ReadFailureReason(int error);

} // namespace wb
