#pragma once

#include <sys/types.h>

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace runner {

// Which file a name stood for when it was listed: its device and inode, as stat gives them.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

// One entry of a class: a file to grade, or a folder that could not be listed.
struct Submission {
    std::string path;
    std::optional<std::string> error; // the reason, in Russian
    std::optional<FileId> id;         // known for a name that stood for an existing file
};

inline constexpr std::size_t kMaxListBytes = 64 * 1024 * 1024;

// Adds what a name on the command line or in a list stands for: a folder its .mpw entries, in
// the byte order of their names (not those of its subfolders), anything else itself, to be read
// when it is graded (a link named so is followed). An entry of a folder that is no regular file
// (a link, a folder, a pipe) comes with the reason it is not graded. A folder without any .mpw
// entry adds nothing and gives a message. A name given as a file comes with its FileId when it
// exists.
void AddSubmissions(const std::string& name, std::vector<Submission>& submissions,
                    std::vector<std::string>& messages);

// The names a list holds, one a line (LF or CR LF), blank lines skipped; nothing else is
// trimmed, since a name may begin or end with a space.
std::vector<std::string> NamesInList(std::string_view text);

// The names of a list written by find -print0: each ended by a NUL byte, empty ones skipped.
// Nothing else is special: a name may hold a line end.
std::vector<std::string> NamesInNulList(std::string_view text);

struct ListError {
    std::string message; // "name: reason"
};

// The text of a --files-from list: a regular file, or for "-" all of in. Or why it could not be
// read.
std::variant<std::string, ListError> ReadList(const std::string& name, std::istream& in);

} // namespace runner
