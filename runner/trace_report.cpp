/*
 * Turns a recorded run into report text, appending to the caller's string. The plain form takes
 * its wording from the trace library, while the JSON form decodes the instruction word again and
 * writes the values as separate members. Both number Step lines from 1, so a step has the same
 * number in either form.
 */
#include "trace_report.h"

#include "json_writer.h"
#include "micro_ops.h"

namespace runner {

namespace {

void AppendJsonText(std::string& out, wb::TextView text) {
    wb::AppendJsonString(out, wb::ToUtf8(text), wb::JsonControls::AllAsUnicode);
}

} // namespace

void AppendTraceText(std::string& out, const std::vector<wb::TraceLine>& trace) {
    out += "trace:\n";
    int number = 0;
    for (const wb::TraceLine& line : trace) {
        const bool step = line.kind == wb::TraceLine::Kind::Step;
        out += "  ";
        // A line that is no step is given 0 and leaves the counter alone.
        out += wb::ToUtf8(wb::TraceLineText(line, step ? ++number : 0));
        out += '\n';
    }
}

void AppendTraceJson(std::string& out, const std::vector<wb::TraceLine>& trace) {
    out += ",\"trace\":[";
    int number = 0;
    for (const wb::TraceLine& line : trace) {
        if (line.kind != wb::TraceLine::Kind::Step) {
            continue;
        }
        // The counter is still 0 at the first step written, so skipped lines before it leave no
        // stray comma.
        out += number == 0 ? "{" : ",{";
        out += "\"step\":" + std::to_string(++number);
        out += ",\"address\":" + std::to_string(line.address);
        const auto word = wb::MicroInstruction::FromBits(line.word);
        const unsigned mo = wb::FieldValue(word, wb::WordField::Mo);
        out += ",\"mo\":" + std::to_string(mo);
        out += ",\"mnemonic\":";
        const wb::MicroOp* row = wb::LookupMicroOpByMo(mo);
        if (row != nullptr) {
            AppendJsonText(out, row->Mnemonic);
        } else {
            out += "null";
        }
        out += ",\"condition\":";
        // Condition 0 means the step tested none: both members are null. Condition 3 gives "X3"
        // and its value as 1 or 0.
        out += line.condition != 0 ? "\"X" + std::to_string(line.condition) + "\"" : "null";
        out += ",\"condition_value\":";
        out += line.condition != 0 ? (line.conditionValue ? "1" : "0") : "null";
        out += ",\"next_address\":";
        out += line.valid ? std::to_string(line.next) : "null";
        out += ",\"next_reason\":";
        if (line.valid) {
            AppendJsonText(out, wb::NextWhyText(line.why));
        } else {
            out += "null";
        }
        out += ",\"changes\":[";
        for (std::uint8_t i = 0; i < line.changeCount; ++i) {
            const wb::TraceChange& c = line.changes[i];
            out += i == 0 ? "{" : ",{";
            using What = wb::TraceChange::What;
            const bool memory = c.what == What::MemoryWrite || c.what == What::MemoryRead;
            // Indexed by the numeric value of What, so the order here must follow that enum's
            // declaration.
            const char* names[] = {"A", "B", "C", "CT1", "CT2", "write", "read"};
            out += memory ? "\"memory\":\"" : "\"register\":\"";
            out += names[static_cast<int>(c.what)];
            out += '"';
            if (memory) {
                out += ",\"cell\":" + std::to_string(c.cell);
            }
            // A read changes nothing, so it has one value, kept in the field to, instead of a from
            // and to pair.
            if (c.what == What::MemoryRead) {
                out += ",\"value\":" + std::to_string(c.to);
            } else {
                out += ",\"from\":" + std::to_string(c.from) + ",\"to\":" + std::to_string(c.to);
            }
            out += '}';
        }
        out += "]}";
    }
    out += ']';
}

} // namespace runner
