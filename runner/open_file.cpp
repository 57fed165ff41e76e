#include "open_file.h"

#include "file_text.h"
#include "open_work.h"
#include "work_file.h"

namespace runner {

std::variant<wb::Workbench, OpenError> OpenFile(const std::string& path) {
    std::variant<std::string, ReadError> text = ReadFileText(path, wb::kMaxWorkFileBytes);
    if (const ReadError* error = std::get_if<ReadError>(&text)) {
        return OpenError{path + ": " + error->reason};
    }
    const std::variant<wb::Work, wb::WorkFileError> read =
        wb::ReadWork(std::get<std::string>(text), path);
    if (const wb::WorkFileError* error = std::get_if<wb::WorkFileError>(&read)) {
        return OpenError{wb::Describe(*error)};
    }
    wb::Workbench workbench;
    wb::OpenWork(workbench, std::get<wb::Work>(read));
    return workbench;
}

} // namespace runner
