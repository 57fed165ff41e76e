#pragma once

// The reader of a workbench file (work_file.h): one method a statement, which the statement
// table (work_file_statements.h) names.

#include "assignment.h"
#include "constants.h"
#include "work.h"
#include "work_file.h"
#include "work_file_statements.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wb::work_file {

// Reads the statements of one file, line by line, stopping at the first error. Given no
// comments to fill, it keeps neither the lines around the statements nor the statements' own
// lines: the work alone is read.
class Reader {
public:
    Reader(std::string_view file, WorkComments* comments);

    std::optional<WorkFileError> Read(std::string_view text);

    const Work& work() const { return work_; }

    // The statements' readers, one a keyword.
    bool Format(const Args& args);
    bool Addressing(const Args& args);
    bool Constant(const Args& args);
    bool ConditionLine(const Args& args);
    bool Memory(const Args& args);
    bool WordLine(const Args& args);
    bool Run(const Args& args);
    bool CheckLine(const Args& args);
    bool Case(const Args& args);

    Assignment TakeAssignment() { return std::move(assignment_); }

    // The case just read holds a check, its own or the task's; false with the error if not.
    bool CaseChecked();

private:
    static std::string NoFormatReason();
    std::optional<WorkFileError> Fail(int line, WorkFileFault fault, std::string reason);
    bool Error(WorkFileFault fault, std::string reason);
    bool ReadLine(int number, std::string_view line, std::string_view kept);
    // The statement being read has count arguments; its row says how it is written.
    bool ArgumentCount(const Args& args, std::size_t count);
    // A message's text, or what makes it: made only when the message is given, as most lines
    // are read without one.
    template <typename Message> static std::string Made(const Message& message);
    template <typename Message> bool Repeat(bool& seen, const Message& reason);
    // Binary digits of a given width into value.
    template <typename Message>
    bool Bits(std::string_view text, int width, const Message& what, unsigned& value);
    bool Address(std::string_view text, unsigned last, unsigned& address);

    std::string_view file_;
    int line_ = 0;
    std::optional<WorkFileError> error_;
    bool keep_;
    WorkComments& comments_;
    Work work_;
    bool crlf_ = false;                    // the file's lines end in CRLF
    bool utf8_ = false;                    // the whole file is valid UTF-8
    std::vector<std::string_view> tokens_; // the line being read, word by word
    std::string above_;                    // comment and blank lines waiting for their statement
    KeptStatement* kept_ = nullptr;        // where the line just read is kept
    const Statement* statement_ = nullptr; // the row of the line being read
    int statements_ = 0;                   // the statements kept so far
    bool formatSeen_ = false;
    bool addressingSeen_ = false;
    std::array<bool, kConstantCount> constantSeen_{};
    std::array<bool, kConditionCount> conditionSeen_{};
    std::array<bool, kMainMemoryCells> memorySeen_{};
    std::array<bool, kMicroMemoryWords> wordSeen_{};
    Assignment assignment_;
    bool runStartSeen_ = false;
    bool runTicksSeen_ = false;
    // The case being read, its line, and what it has set so far.
    TestCase* case_ = nullptr;
    int caseLine_ = 0;
    std::array<bool, kConstantCount> caseConstantSeen_{};
    std::array<bool, kMainMemoryCells> caseMemorySeen_{};
    bool caseStartSeen_ = false;
    bool caseTicksSeen_ = false;
    int lineRead_ = 0;
};

} // namespace wb::work_file
