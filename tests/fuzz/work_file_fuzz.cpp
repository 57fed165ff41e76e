// Bytes read as a workbench file. The reader never crashes; what it accepts it writes back,
// reads again to the same work and writes to the same bytes, and opening it into a workbench
// gives the same work back. Read without its author's lines, it gives the same work or error.
#include "open_work.h"
#include "user_events.h"
#include "work_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

namespace {

[[noreturn]] void Broken(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s\nwritten text:\n%s", what, text.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto read = wb::ReadWorkFile(input, "fuzz.mpw");
    const wb::WorkFile* file = std::get_if<wb::WorkFile>(&read);
    // Reading the work alone, without its author's lines, gives the same work or error.
    const auto alone = wb::ReadAssignedWork(input, "fuzz.mpw");
    if (const auto* work = std::get_if<wb::AssignedWork>(&alone)) {
        if (file == nullptr || !(work->work == file->work)) {
            Broken("the work read alone differs from the file's", std::string(input));
        }
    } else if (file != nullptr || wb::Describe(std::get<wb::WorkFileError>(alone)) !=
                                      wb::Describe(std::get<wb::WorkFileError>(read))) {
        Broken("the work read alone fails otherwise than the file", std::string(input));
    }
    // So does the grader's reader, with the file's assignment.
    const auto assigned = wb::ReadAssignedWork(input, "fuzz.mpw");
    if (const auto* graded = std::get_if<wb::AssignedWork>(&assigned)) {
        if (file == nullptr || !(graded->work == file->work) ||
            !(graded->assignment == file->assignment)) {
            Broken("the assigned work differs from the file's", std::string(input));
        }
    } else if (file != nullptr || wb::Describe(std::get<wb::WorkFileError>(assigned)) !=
                                      wb::Describe(std::get<wb::WorkFileError>(read))) {
        Broken("the assigned work fails otherwise than the file", std::string(input));
    }
    if (file == nullptr) {
        const wb::WorkFileError& error = std::get<wb::WorkFileError>(read);
        const bool wholeFile = error.fault == wb::WorkFileFault::TooLarge;
        if ((error.line < 1) != wholeFile || error.reason.empty()) {
            Broken("an error without its line or reason", wb::Describe(error));
        }
        return 0;
    }
    const wb::Work* work = &file->work;
    // Saved on the basis of the file it came from, the work keeps its author's lines.
    const std::string kept = wb::WriteWork(*work, *file);
    const auto keptRead = wb::ReadWorkFile(kept, "fuzz.mpw");
    const wb::WorkFile* keptBack = std::get_if<wb::WorkFile>(&keptRead);
    if (keptBack == nullptr || !(keptBack->work == *work)) {
        Broken("the work saved with its comments reads back different", kept);
    }
    if (wb::WriteWork(*work, *keptBack) != kept) {
        Broken("saving the saved file again changes its bytes", kept);
    }
    const std::string text = wb::WriteWork(*work);
    const auto again = wb::ReadWorkFile(text, "fuzz.mpw");
    const wb::Work* back =
        std::holds_alternative<wb::WorkFile>(again) ? &std::get<wb::WorkFile>(again).work : nullptr;
    if (back == nullptr) {
        Broken(wb::Describe(std::get<wb::WorkFileError>(again)).c_str(), text);
    }
    if (!(*back == *work)) {
        Broken("written work reads back different", text);
    }
    if (wb::WriteWork(*back) != text) {
        Broken("writing what was read changes the bytes", text);
    }
    wb::Workbench workbench;
    if (!wb::OpenWork(workbench, *work) || !(wb::TakeWork(workbench) == *work)) {
        Broken("opened work comes back different", text);
    }
    return 0;
}
