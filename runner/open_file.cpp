/*
 * Turns a file into work in two stages, reading its bytes and then parsing them, with a failure of
 * either returned as an OpenError. OpenFile builds on ReadSubmission and loads the result into a
 * workbench.
 */
#include "open_file.h"

#include "file_bytes.h"
#include "open_work.h"
#include "work_file.h"

namespace runner {

std::variant<wb::AssignedWork, OpenError> ReadSubmission(const std::string& path) {
    std::variant<std::string, wb::FileReadError> bytes =
        wb::ReadFileBytes(path, wb::kMaxWorkFileBytes);
    if (const wb::FileReadError* error = std::get_if<wb::FileReadError>(&bytes)) {
        // A read error carries only a reason, so the path is put before it here.
        return OpenError{path + ": " + error->reason};
    }
    std::variant<wb::AssignedWork, wb::WorkFileError> read =
        wb::ReadAssignedWork(std::get<std::string>(bytes), path);
    if (const wb::WorkFileError* error = std::get_if<wb::WorkFileError>(&read)) {
        // Too large a file is a fault of the whole file, not of the line where the limit fell.
        return OpenError{error->fault == wb::WorkFileFault::TooLarge ? path + ": " + error->reason
                                                                     : wb::Describe(*error)};
    }
    return std::get<wb::AssignedWork>(std::move(read));
}

// The workbench is created only after the reading has succeeded, so no half-filled one is
// returned. Only the work part of the submission goes into it.
std::variant<wb::Workbench, OpenError> OpenFile(const std::string& path) {
    std::variant<wb::AssignedWork, OpenError> read = ReadSubmission(path);
    if (OpenError* error = std::get_if<OpenError>(&read)) {
        return std::move(*error);
    }
    wb::Workbench workbench;
    wb::OpenWork(workbench, std::get<wb::AssignedWork>(read).work);
    return workbench;
}

} // namespace runner
