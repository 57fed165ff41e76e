/*
 * Reads a regular file into a string up to a caller's limit and turns system errors into short
 * Russian reasons. The read opens the path, checks what kind of file the descriptor refers to, and
 * only then collects bytes in pieces. A failed open, fstat or read passes its errno to one wording
 * function, and a small owner closes the descriptor on every way out.
 */
#include "file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace wb {

namespace {

struct FileDescriptor {
    int fd = -1;
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    // A copy would close the same descriptor number twice, by then perhaps belonging to another
    // file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

} // namespace

std::string ReadFailureReason(int error) {
    switch (error) {
    case ENOENT:
        return "такого файла нет";
    case ENOTDIR:
        return "такой папки нет";
    case EACCES:
    case EPERM:
        return "нет прав на чтение";
    case EISDIR:
        return "это папка, а не файл";
    case ENAMETOOLONG:
        return "слишком длинное имя файла";
    case ELOOP:
        return "слишком много символических ссылок";
    case EMFILE:
    case ENFILE:
        return "открыто слишком много файлов";
    case ENOMEM:
        return "не хватает памяти";
    case EIO:
        return "ошибка ввода-вывода";
    default:
        return "файл не читается";
    }
}

std::variant<std::string, FileReadError> ReadFileBytes(const std::string& path, std::size_t limit) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd < 0) {
        return FileReadError{ReadFailureReason(errno)};
    }
    struct stat status {};
    // Asking the open descriptor, not the path, ties the answer to the very file that is read
    // below.
    if (::fstat(file.fd, &status) != 0) {
        return FileReadError{ReadFailureReason(errno)};
    }
    // Opening a folder read-only succeeds, so it has to be caught here.
    if (S_ISDIR(status.st_mode)) {
        return FileReadError{ReadFailureReason(EISDIR)};
    }
    if (!S_ISREG(status.st_mode)) {
        return FileReadError{"это не обычный файл (канал, устройство или сокет)"};
    }
    std::string bytes;
    char buffer[65536];
    // With a limit of 10 the loop stops at 11 bytes, even for a 50-byte file; an empty file gives
    // an empty string, not an error.
    while (bytes.size() <= limit) {
        const std::size_t want = std::min(sizeof buffer, limit + 1 - bytes.size());
        const ssize_t got = ::read(file.fd, buffer, want);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FileReadError{ReadFailureReason(errno)};
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

} // namespace wb
