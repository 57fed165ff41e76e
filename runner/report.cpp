/*
 * Renders what the runs of one file gave, as an indented text block or as one JSON object, and
 * decides whether the file passed. TextReport and JsonReport both deal with a file error first and
 * return, then write each case, and last add a failure of their own when CheckCount finds no
 * checks. They hand back finished strings and write to no stream. The text side escapes names and
 * check texts itself, while the JSON side passes raw strings to wb::AppendJsonString. Passed
 * applies the same rules, so its verdict agrees with the FAIL lines.
 */
#include "report.h"

#include "escaped_text.h"
#include "json_writer.h"
#include "text.h"
#include "trace_report.h"

#include <algorithm>
#include <charconv>

namespace runner {

namespace {

// A label padded to one column, the value after it.
void AppendRow(std::string& out, std::string_view label, std::string_view value) {
    // Values start at offset 12: two spaces of indent, then the label filled up to ten characters.
    // "steps" gets five spaces of padding; a label of ten characters or more still gets one.
    const std::size_t pad = label.size() < 10 ? 10 - label.size() : 1;
    const std::size_t at = out.size();
    // The new row is all spaces at first, so the copies below merely skip over the indent and
    // padding. The final extra character is for the newline.
    out.resize(at + 2 + label.size() + pad + value.size() + 1, ' ');
    char* row = out.data() + at + 2;
    row = std::copy(label.begin(), label.end(), row) + pad;
    row = std::copy(value.begin(), value.end(), row);
    *row = '\n';
}

// The cells, cell 1 first, padded to one column, then the value.
template <int N>
void AppendBinaryAndDecimal(std::string& out, std::string_view label, wb::BitCells<N> cells) {
    constexpr std::size_t kValueColumn = 10; // where the value starts after the cells
    // Nine cells at most leave at least one blank between the last cell and the number.
    static_assert(N <= static_cast<int>(kValueColumn) - 1);
    char text[kValueColumn + 8];
    std::fill_n(text, kValueColumn, ' ');
    for (int i = 1; i <= N; ++i) {
        // Cells count from 1 and the text from 0, so cell 1 is the leftmost digit.
        text[static_cast<std::size_t>(i - 1)] = cells.Cell(i) == 1 ? '1' : '0';
    }
    const auto [end, error] =
        std::to_chars(text + kValueColumn, text + sizeof text, wb::CellsValue(cells));
    AppendRow(out, label, std::string_view(text, static_cast<std::size_t>(end - text)));
}

// An outcome becomes a quoted word and a number stays bare, so a JSON reader can tell the two
// kinds apart.
void AppendValue(std::string& out, const wb::CheckValue& value) {
    if (const wb::RunOutcome* outcome = std::get_if<wb::RunOutcome>(&value)) {
        wb::AppendJsonString(out, wb::RunOutcomeWord(*outcome), wb::JsonControls::AllAsUnicode);
    } else {
        out += std::to_string(std::get<unsigned>(value));
    }
}

} // namespace

// A run with no checks passes here; the overload for a whole file turns away a file that has none.
bool Passed(const CaseReport& run) {
    for (const wb::CheckedResult& c : run.checks) {
        if (!c.result.ok) {
            return false;
        }
    }
    return true;
}

int CheckCount(const FileReport& report) {
    std::size_t count = 0;
    for (const CaseReport& run : report.cases) {
        count += run.checks.size();
    }
    return static_cast<int>(count);
}

// The count is over all cases together: with two checks in one case and none in another it is 2,
// and the empty case does not fail the file.
bool Passed(const FileReport& report) {
    if (report.error || CheckCount(report) == 0) {
        return false;
    }
    for (const CaseReport& run : report.cases) {
        if (!Passed(run)) {
            return false;
        }
    }
    return true;
}

// Returns a reference into the check, which must outlive its use. Only the wanted value is hidden;
// what the run gave is still reported.
const std::string& CheckText(const wb::Check& check, const ReportOptions& options) {
    return options.hideWanted ? check.name : check.text;
}

// For file "a.mpw" and message "a.mpw:3: x", the first five bytes go through EscapedName and ":3:
// x" through EscapedText. Both arguments must be raw, since the comparison is made before
// escaping.
std::string FileMessage(const std::string& file, const std::string& message) {
    if (message.compare(0, file.size(), file) == 0) {
        return EscapedName(file) + EscapedText(std::string_view(message).substr(file.size()));
    }
    return EscapedText(message);
}

namespace {

// The file name must arrive already escaped, as it is copied into FAIL lines unchanged; the names
// and texts in run are raw and are escaped here.
void AppendRun(std::string& text, const std::string& file, const CaseReport& run, bool traced,
               const ReportOptions& options) {
    const wb::RunResult& r = run.result;
    AppendRow(text, "outcome", wb::RunOutcomeWord(r.outcome));
    AppendRow(text, "steps", std::to_string(r.steps));
    AppendRow(text, "address", std::to_string(r.address));
    AppendBinaryAndDecimal(text, "A", r.a);
    AppendBinaryAndDecimal(text, "B", r.b);
    AppendBinaryAndDecimal(text, "C", r.c);
    AppendBinaryAndDecimal(text, "CT1", r.ct1);
    AppendBinaryAndDecimal(text, "CT2", r.ct2);
    bool anyCell = false;
    for (std::size_t k = 0; k < r.memory.size(); ++k) {
        if (wb::CellsValue(r.memory[k]) != 0) {
            char label[16] = "mem[";
            // The limit stops one character short of the buffer's end to keep room for the closing
            // bracket; k = 5 gives "mem[5]".
            char* end = std::to_chars(label + 4, label + sizeof label - 1, k).ptr;
            *end++ = ']';
            AppendBinaryAndDecimal(text, std::string_view(label, end), r.memory[k]);
            anyCell = true;
        }
    }
    if (!anyCell) {
        AppendRow(text, "memory", "all zero");
    }
    if (traced) {
        AppendTraceText(text, r.trace);
    }
    std::string said;
    for (const wb::CheckedResult& c : run.checks) {
        // One buffer serves all the checks, so it is emptied before each.
        said.clear();
        AppendEscapedText(said, CheckText(c.check, options));
        if (c.result.ok) {
            AppendRow(text, "ok", said);
        } else {
            // Built without AppendRow, because its indent would keep FAIL from starting the line.
            text += "FAIL ";
            text += file;
            text += ": ";
            if (!run.name.empty()) {
                text += "case ";
                AppendEscapedText(text, run.name);
                text += ": ";
            }
            text += said;
            text += ", got ";
            text += wb::ValueText(c.result.got);
            text += '\n';
        }
    }
}

} // namespace

std::string TextReport(const FileReport& report, const ReportOptions& options) {
    // Names and texts from files are escaped so that none can end a line or forge another.
    const std::string file = EscapedName(report.file);
    std::string text;
    text.reserve(1024);
    text += file;
    text += '\n';
    if (report.error) {
        // FileMessage needs the raw name to match the start of the raw message, so the escaped
        // copy is not passed.
        return text + "FAIL " + FileMessage(report.file, *report.error) + "\n";
    }
    for (const CaseReport& run : report.cases) {
        if (!run.name.empty()) {
            text += "case ";
            AppendEscapedText(text, run.name);
            text += '\n';
        }
        AppendRun(text, file, run, report.traced, options);
    }
    if (CheckCount(report) == 0) {
        text += "FAIL " + file + ": " + std::string(kNoChecksReason) + "\n";
    }
    return text;
}

namespace {

// Writes members without the enclosing braces. The caller opens the object, puts a comma after any
// earlier member, and closes it.
void AppendRunJson(std::string& out, const CaseReport& run, bool traced,
                   const ReportOptions& options) {
    const wb::RunResult& r = run.result;
    out += "\"outcome\":";
    wb::AppendJsonString(out, wb::RunOutcomeWord(r.outcome), wb::JsonControls::AllAsUnicode);
    out += ",\"steps\":" + std::to_string(r.steps);
    out += ",\"address\":" + std::to_string(r.address);
    out += ",\"A\":" + std::to_string(wb::CellsValue(r.a));
    out += ",\"B\":" + std::to_string(wb::CellsValue(r.b));
    out += ",\"C\":" + std::to_string(wb::CellsValue(r.c));
    out += ",\"CT1\":" + std::to_string(wb::CellsValue(r.ct1));
    out += ",\"CT2\":" + std::to_string(wb::CellsValue(r.ct2));
    out += ",\"memory\":[";
    // Unlike the text report, zero cells are written too, so that a position in the array is the
    // cell's index.
    for (std::size_t k = 0; k < r.memory.size(); ++k) {
        if (k != 0) {
            out += ',';
        }
        out += std::to_string(wb::CellsValue(r.memory[k]));
    }
    out += ']';
    if (traced) {
        AppendTraceJson(out, r.trace);
    }
    out += ",\"checks\":[";
    for (std::size_t k = 0; k < run.checks.size(); ++k) {
        const wb::CheckedResult& c = run.checks[k];
        out += k == 0 ? "{\"check\":" : ",{\"check\":";
        wb::AppendJsonString(out, CheckText(c.check, options), wb::JsonControls::AllAsUnicode);
        out += c.result.ok ? ",\"ok\":true,\"got\":" : ",\"ok\":false,\"got\":";
        AppendValue(out, c.result.got);
        out += '}';
    }
    out += ']';
}

} // namespace

std::string JsonReport(const FileReport& report, const ReportOptions& options) {
    std::string out = "{\"file\":";
    wb::AppendJsonString(out, report.file, wb::JsonControls::AllAsUnicode);
    if (report.error) {
        out += ",\"error\":";
        wb::AppendJsonString(out, *report.error, wb::JsonControls::AllAsUnicode);
        return out + "}";
    }
    // The size is tested first so that cases[0] is not touched when there are no cases; such a
    // report gets an empty "cases" array. A single unnamed case has its members put straight into
    // the file's object.
    const bool named = report.cases.size() != 1 || !report.cases[0].name.empty();
    if (named) {
        out += ",\"cases\":[";
        for (std::size_t k = 0; k < report.cases.size(); ++k) {
            out += k == 0 ? "{\"case\":" : ",{\"case\":";
            wb::AppendJsonString(out, report.cases[k].name, wb::JsonControls::AllAsUnicode);
            out += ',';
            AppendRunJson(out, report.cases[k], report.traced, options);
            out += '}';
        }
        out += ']';
    } else {
        out += ',';
        AppendRunJson(out, report.cases[0], report.traced, options);
    }
    if (CheckCount(report) == 0) {
        out += ",\"failure\":";
        wb::AppendJsonString(out, kNoChecksReason, wb::JsonControls::AllAsUnicode);
    }
    return out + "}";
}

std::string SummaryLine(int passed, int failed) {
    return std::to_string(passed) + " passed, " + std::to_string(failed) + " failed\n";
}

} // namespace runner
