/*
 * Turns names from the command line or from lists into the submissions to grade. ReadList fetches
 * a list's text, NamesInList or NamesInNulList splits it, and AddSubmissions expands each name,
 * going one level into a folder. Trouble with a folder or its entries becomes a submission
 * carrying a reason, so it is counted as a failure; a folder without matching names yields just a
 * message.
 */
#include "submissions.h"

#include "quoted.h"

#include "file_bytes.h"

#include <sys/stat.h>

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

// The name must be longer than the extension, so a file called just ".mpw" does not count. Only
// folder entries are tested; a file named directly may have any extension.
bool IsSubmissionName(std::string_view name) {
    return name.size() > kExtension.size() &&
           name.substr(name.size() - kExtension.size()) == kExtension;
}

// Why a folder's entry of this kind is not graded, or nothing for a regular file.
std::optional<std::string> NotGradedReason(fs::file_type kind) {
    switch (kind) {
    case fs::file_type::regular:
        return std::nullopt;
    case fs::file_type::symlink:
        return "символьная ссылка: в папке проверяются только обычные файлы";
    case fs::file_type::directory:
        return "это папка, а не файл работы";
    case fs::file_type::none:
    case fs::file_type::not_found:
    case fs::file_type::unknown:
        return "не удалось узнать, что это за файл";
    case fs::file_type::block:
    case fs::file_type::character:
    case fs::file_type::fifo:
    case fs::file_type::socket:
        return "это не обычный файл (канал, устройство или сокет)";
    }
    // Reached for a kind outside the listed ones, which the library may define.
    return "не обычный файл";
}

} // namespace

void AddSubmissions(const std::string& name, std::vector<Submission>& submissions,
                    std::vector<std::string>& messages) {
    // stat only: nothing is opened, so a FIFO never blocks here.
    struct stat st {};
    // No reason is recorded when stat fails: the later attempt to read the file reports it. stat
    // follows links, so a link named directly is accepted, unlike one found in a folder.
    if (::stat(name.c_str(), &st) != 0) {
        submissions.push_back({name, std::nullopt, std::nullopt});
        return;
    }
    if (!S_ISDIR(st.st_mode)) {
        submissions.push_back({name, std::nullopt, FileId{st.st_dev, st.st_ino}});
        return;
    }
    std::error_code error;
    fs::directory_iterator entries(name, error);
    // Each .mpw entry with why it is not graded, if it is not: only a regular file of the
    // folder's own is a student's work; a link could stand for another's.
    std::vector<std::pair<std::string, std::optional<std::string>>> names;
    // The error is tested before the iterator, since a failed step ends the listing early.
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::string file = entries->path().filename().string();
        if (!IsSubmissionName(file)) {
            continue;
        }
        std::error_code kindError;
        // symlink_status does not follow links, so they show up as links. If it fails, the kind is
        // none or not_found, and the entry gets a reason.
        const fs::file_type kind = entries->symlink_status(kindError).type();
        names.emplace_back(std::move(file), NotGradedReason(kind));
    }
    // A listing that broke off is dropped whole and the folder fails as one submission, so no
    // partial class is graded.
    if (error) {
        submissions.push_back({name, Reason(error), std::nullopt});
        return;
    }
    if (names.empty()) {
        messages.push_back("в папке " + Quoted(name) + " нет файлов .mpw");
        return;
    }
    // Directory order is unspecified; sorting by name makes reports repeatable.
    std::sort(names.begin(), names.end());
    // The name is not empty here, because stat fails on an empty path. Both "class" and "class/"
    // give "class/a.mpw".
    const std::string folder = name.back() == '/' ? name : name + "/";
    for (auto& [file, reason] : names) {
        submissions.push_back({folder + file, std::move(reason), std::nullopt});
    }
}

// "a.mpw\r\n\nb.mpw" gives "a.mpw" and "b.mpw": one trailing CR is cut, blank lines are skipped,
// and the last line needs no newline. Spaces are kept.
std::vector<std::string> NamesInList(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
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

// Only NUL separates here, so newlines and a trailing CR stay part of the name.
std::vector<std::string> NamesInNulList(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        const std::size_t end = text.find('\0');
        const std::string_view name = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!name.empty()) {
            names.emplace_back(name);
        }
    }
    return names;
}

std::variant<std::string, ListError> ReadList(const std::string& name, std::istream& in) {
    if (name == "-") {
        std::string text;
        char buffer[1 << 16];
        // The last, short read sets the stream's fail state but still has a gcount, so its bytes
        // are kept. The text can pass the limit by at most one buffer, which the size test below
        // detects.
        while (text.size() <= kMaxListBytes && in.read(buffer, sizeof buffer).gcount() > 0) {
            text.append(buffer, static_cast<std::size_t>(in.gcount()));
        }
        // End of input also stops the loop; only bad() marks a real read error.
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
