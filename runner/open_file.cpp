#include "open_file.h"

#include "file_bytes.h"
#include "open_work.h"
#include "work_file.h"

namespace runner {

std::variant<wb::Workbench, OpenError> OpenFile(const std::string& path) {
    std::variant<std::string, wb::FileReadError> bytes =
        wb::ReadFileBytes(path, wb::kMaxWorkFileBytes);
    if (const wb::FileReadError* error = std::get_if<wb::FileReadError>(&bytes)) {
        return OpenError{path + ": " + error->reason};
    }
    const std::variant<wb::Work, wb::WorkFileError> read =
        wb::ReadWork(std::get<std::string>(bytes), path);
    if (const wb::WorkFileError* error = std::get_if<wb::WorkFileError>(&read)) {
        // Too large a file is a fault of the whole file, not of the line where the limit fell.
        return OpenError{error->fault == wb::WorkFileFault::TooLarge ? path + ": " + error->reason
                                                                     : wb::Describe(*error)};
    }
    wb::Workbench workbench;
    wb::OpenWork(workbench, std::get<wb::Work>(read));
    return workbench;
}

} // namespace runner
