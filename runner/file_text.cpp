/*
 * Reads a file in chunks of up to 65536 bytes until it ends or one byte past the limit has been
 * read.
 */
#include "file_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace runner {

namespace {
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
} // namespace

std::variant<std::string, ReadError> ReadFileText(const std::string& path, std::size_t limit) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return ReadError{std::strerror(errno)};
    }
    std::string text;
    char buffer[65536];
    while (text.size() <= limit) {
        // With a limit of 100000 the requests are 65536 and then 34465, which gives 100001 bytes
        // and ends the loop.
        const std::size_t want = std::min(sizeof buffer, limit + 1 - text.size());
        const std::size_t got = std::fread(buffer, 1, want, file.get());
        text.append(buffer, got);
        // A short count means either the end of the file or an error, and only ferror tells which.
        if (got < want) {
            if (std::ferror(file.get()) != 0) {
                // A directory opens but cannot be read.
                return ReadError{errno != 0 ? std::strerror(errno) : "read error"};
            }
            break;
        }
    }
    return text;
}

} // namespace runner
