/*
 * Turns the names given on the command line or in a list into entries to grade. A list passes
 * through ReadList and then NamesInList, and each resulting name goes to AddSubmissions like one
 * typed directly. AddSubmissions appends to the caller's vectors, so entries keep the order in
 * which names are handed over. Failures are returned as values: a folder that cannot be listed
 * becomes an entry carrying its reason, and an unreadable list becomes a ListError.
 */
#include "submissions.h"

#include "quoted.h"

#include "file_bytes.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace runner {

namespace fs = std::filesystem;

namespace {

std::string_view kExtension = ".mpw";

std::string Reason(const std::error_code& error) {
    return wb::ReadFailureReason(error.value());
}

// The name must be longer than the extension, so a file called just ".mpw" is not taken. Case
// counts: "a.MPW" does not match.
bool IsSubmissionName(std::string_view name) {
    return name.size() > kExtension.size() &&
           name.substr(name.size() - kExtension.size()) == kExtension;
}

} // namespace

void AddSubmissions(const std::string& name, std::vector<Submission>& submissions,
                    std::vector<std::string>& messages) {
    std::error_code error;
    // stat only: nothing is opened, so a FIFO never blocks here.
    if (!fs::is_directory(name, error)) {
        // A name that does not exist also ends here, since is_directory is false for it.
        submissions.push_back({name, std::nullopt});
        return;
    }
    fs::directory_iterator entries(name, error);
    std::vector<std::string> names;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::string file = entries->path().filename().string();
        // Kept apart from error, so that one entry whose kind cannot be told does not end the
        // listing.
        std::error_code kindError;
        if (IsSubmissionName(file) && !entries->is_directory(kindError)) {
            names.push_back(std::move(file));
        }
    }
    // Names gathered before the failure are dropped; the folder gives this one entry.
    if (error) {
        submissions.push_back({name, Reason(error)});
        return;
    }
    if (names.empty()) {
        messages.push_back("в папке " + Quoted(name) + " нет файлов .mpw");
        return;
    }
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    const std::string folder = name.back() == '/' ? name : name + "/";
    for (const std::string& file : names) {
        submissions.push_back({folder + file, std::nullopt});
    }
}

std::vector<std::string> NamesInList(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // At a last line without "\n" end is npos, and end + 1 would wrap to 0 and loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            names.emplace_back(line);
        }
    }
    return names;
}

std::variant<std::string, ListError> ReadList(const std::string& name, std::istream& in) {
    if (name == "-") {
        std::string text;
        char buffer[1 << 16];
        // The size is tested before each read, so the text passes the limit by at most one buffer.
        // A short last read fails the stream, yet its bytes are counted by gcount and kept.
        while (text.size() <= kMaxListBytes && in.read(buffer, sizeof buffer).gcount() > 0) {
            text.append(buffer, static_cast<std::size_t>(in.gcount()));
        }
        if (in.bad()) {
            return ListError{"стандартный ввод не читается"};
        }
        if (text.size() > kMaxListBytes) {
            return ListError{"стандартный ввод: больше 64 МБ"};
        }
        return text;
    }
    std::variant<std::string, wb::FileReadError> read = wb::ReadFileBytes(name, kMaxListBytes);
    if (const wb::FileReadError* error = std::get_if<wb::FileReadError>(&read)) {
        return ListError{name + ": " + error->reason};
    }
    if (std::get<std::string>(read).size() > kMaxListBytes) {
        return ListError{name + ": файл больше 64 МБ"};
    }
    return std::get<std::string>(std::move(read));
}

} // namespace runner
