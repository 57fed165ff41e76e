/*
 * Writes a Work back as text while keeping what the author wrote in the basis file. WriteWork
 * calls the statements' writers in table order; each compares the work with the basis and hands
 * Writer the kept line, a generated one and whether the value changed. Put collects the results as
 * pieces with a place, and Finish sorts them, adds head and tail, and restores line ends and byte
 * order mark. The assignment is taken from the basis, as a Work does not carry it.
 */
#include "work_file_writer.h"

#include "constants.h"
#include "micro_instruction.h"
#include "text.h"
#include "work_file_comments.h"
#include "work_file_statements.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace wb {

namespace work_file {

namespace {

std::string_view WordsOf(WorkAddressing addressing) {
    for (const AddressingRow& row : kAddressingRows) {
        if (row.addressing == addressing) {
            return row.words;
        }
    }
    // An addressing without a row is written as the first one, "natural".
    return kAddressingRows[0].words;
}

std::string ConditionText(const SelectionGrid& grid) {
    std::string text;
    for (int p = 0; p < kGridPositions; ++p) {
        if (grid[static_cast<std::size_t>(p)]) {
            text += text.empty() ? "" : "&";
            text += TermUtf8(p);
        }
    }
    return text;
}

} // namespace

// Puts the statements down in the basis's order, each as its author wrote it or generated. A
// statement the basis lacks stands after the one the writers put down before it.
class Writer {
public:
    // A basis with a format line came from a file; an empty one did not, and fromFile_ tells them
    // apart. The comments are held by reference, so the basis must outlive the writer.
    explicit Writer(const WorkFile& basis)
        : kept_(basis.comments), fromFile_(!basis.comments.format.line.empty()) {}

    // A statement that is always written (when a file leaves it out, only while it is zero).
    void Always(const KeptStatement& kept, bool same, bool zero, const std::string& generated) {
        // With an empty basis a zero value is still written out. With a file as basis, a zero
        // value the file does not mention stays unmentioned, but a line that is there and turns to
        // zero is generated anew.
        Put(kept, same, zero && fromFile_ && kept.line.empty(), generated);
    }
    // A statement written only when it holds something or its author wrote it.
    void WhenSet(const KeptStatement& kept, bool same, bool zero, const std::string& generated) {
        // Zero is enough to leave the statement out here. An unchanged zero line of the author's
        // still stays, as Put looks at the kept line first; a line whose value has become zero is
        // dropped.
        Put(kept, same, zero, generated);
    }

    // Lines written as they stand, each ended by "\n", after every statement: a task's cases,
    // which come last in a file.
    void Last(const std::string& lines) {
        pieces_.push_back({std::numeric_limits<int>::max(), lines});
    }

    std::string Finish() {
        // The sort must be stable, as pieces may share a place. If words 3 and 5 have places 7 and
        // 8 and word 4 is new, it is put down with place 7; the order 7, 7, 8 leaves it right
        // after word 3. Cases share the highest place and keep their own order in the same way.
        std::stable_sort(pieces_.begin(), pieces_.end(),
                         [](const Piece& a, const Piece& b) { return a.place < b.place; });
        std::string out = kept_.head;
        for (const Piece& piece : pieces_) {
            out += piece.text;
        }
        out += kept_.tail;
        // Pieces are built with "\n" throughout, and the file's own line end replaces it only
        // here. Lines kept from a CRLF file were stored without their CR, so it is not doubled.
        if (kept_.lineEnd != "\n") {
            std::string ended;
            for (const char c : out) {
                ended += c == '\n' ? kept_.lineEnd : std::string(1, c);
            }
            out = std::move(ended);
        }
        return kept_.byteOrderMark ? std::string(kBom) + out : out;
    }

private:
    // A statement's lines, with the lines above it, and where the basis had them.
    struct Piece {
        int place;
        std::string text;
    };

    void Put(const KeptStatement& kept, bool same, bool leftOut, const std::string& generated) {
        if (!kept.line.empty()) {
            place_ = kept.place;
        }
        // The lines above a statement left out stay where they were, over the next one.
        std::string text = kept.above;
        // An unchanged statement goes out exactly as it was, with its spacing and the comment at
        // its end; the generated text is used only for a change or a new statement.
        if (!kept.line.empty() && same) {
            text += kept.line + "\n";
        } else if (!leftOut) {
            text += generated + "\n";
        }
        if (!text.empty()) {
            pieces_.push_back({place_, std::move(text)});
        }
    }

    const WorkComments& kept_;
    bool fromFile_;
    int place_ = 0; // of the basis's statement put down last
    std::vector<Piece> pieces_;
};

// The statements' writers, in the order of their rows.

void WriteFormat(Writer& writer, const Work&, const WorkFile& basis) {
    const WorkComments& kept = basis.comments;
    writer.Always(kept.format, true, false,
                  "format " + std::string(kFormatName) + " " + std::string(kFormatVersion));
}

void WriteAddressing(Writer& writer, const Work& work, const WorkFile& basis) {
    const Work& was = basis.work;
    const WorkComments& kept = basis.comments;
    writer.Always(kept.addressing, work.addressing == was.addressing,
                  work.addressing == WorkAddressing::Natural,
                  "addressing " + std::string(WordsOf(work.addressing)));
}

void WriteConstant(Writer& writer, const Work& work, const WorkFile& basis) {
    const Work& was = basis.work;
    const WorkComments& kept = basis.comments;
    for (std::size_t i = 0; i < kConstantCount; ++i) {
        const ConstantInfo& row = kConstants[i];
        const unsigned value = ValueIn(work, row.work);
        writer.Always(kept.constants[i], value == ValueIn(was, row.work), value == 0,
                      "constant " + std::string(row.name) + " " +
                          ToUtf8(BinaryTextIn(work, row.work)));
    }
}

void WriteConditionLine(Writer& writer, const Work& work, const WorkFile& basis) {
    const Work& was = basis.work;
    const WorkComments& kept = basis.comments;
    for (std::size_t x = 0; x < kConditionNames.size(); ++x) {
        const std::string terms = ConditionText(work.conditions[x]);
        writer.Always(kept.conditions[x], work.conditions[x] == was.conditions[x], terms.empty(),
                      "condition " + std::string(kConditionNames[x]) +
                          (terms.empty() ? "" : " " + terms));
    }
}

void WriteMemory(Writer& writer, const Work& work, const WorkFile& basis) {
    const Work& was = basis.work;
    const WorkComments& kept = basis.comments;
    for (unsigned a = 0; a < kMainMemoryCells; ++a) {
        const Register cell = work.mainMemory[a];
        writer.WhenSet(kept.memory[a], CellsValue(cell) == CellsValue(was.mainMemory[a]),
                       CellsValue(cell) == 0,
                       "memory " + std::to_string(a) + " " + ToUtf8(BinaryText(cell)));
    }
}

void WriteWordLine(Writer& writer, const Work& work, const WorkFile& basis) {
    const Work& was = basis.work;
    const WorkComments& kept = basis.comments;
    for (unsigned a = 0; a < kLastMicroAddress; ++a) {
        const MicroInstruction word = work.microMemory[a];
        std::string line = "word " + std::to_string(a);
        // "word 5" gets two blanks and "word 12" one, both reaching 8 characters. max keeps a
        // longer start from being cut.
        line.resize(std::max<std::size_t>(line.size(), 8), ' '); // the fields in one column
        for (WordField field : kWordFields) {
            line += " " + ToUtf8(BinaryText(word, field));
        }
        line += "   # " + WordComment(word, a, work.addressing);
        writer.WhenSet(kept.words[a], word.Bits() == was.microMemory[a].Bits(), word.Bits() == 0,
                       line);
    }
}

void WriteRun(Writer& writer, const Work&, const WorkFile& basis) {
    const RunPlan& run = basis.assignment.run;
    const WorkComments& kept = basis.comments;
    // The run comes from the basis itself, so it counts as unchanged and a kept line is reused.
    // Start 0 and missing ticks are the defaults and are left out unless the file has a line for
    // them.
    writer.WhenSet(kept.runStart, true, run.start == 0, "run start " + std::to_string(run.start));
    writer.WhenSet(kept.runTicks, true, !run.ticks,
                   "run ticks " + std::to_string(run.ticks.value_or(0)));
}

void WriteCheckLine(Writer& writer, const Work&, const WorkFile& basis) {
    const std::vector<Check>& checks = basis.assignment.checks;
    const std::vector<KeptStatement>& kept = basis.comments.checks;
    for (std::size_t i = 0; i < checks.size(); ++i) {
        writer.WhenSet(i < kept.size() ? kept[i] : KeptStatement{}, true, false,
                       "check " + checks[i].text);
    }
}

void WriteCases(Writer& writer, const Work&, const WorkFile& basis) {
    const std::vector<TestCase>& cases = basis.assignment.cases;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (i < basis.comments.cases.size() && !basis.comments.cases[i].text.empty()) {
            // The kept text is the whole case with its comments and goes out untouched; the code
            // below serves a case that has none.
            writer.Last(basis.comments.cases[i].text);
            continue;
        }
        const TestCase& c = cases[i];
        std::string text = "case " + c.name + "\n";
        for (std::size_t k = 0; k < kConstantCount; ++k) {
            if (c.constants[k]) {
                const ConstantInfo& row = kConstants[k];
                Work shown;
                StoreIn(shown, row.work, *c.constants[k]);
                text += "constant " + std::string(row.name) + " " +
                        ToUtf8(BinaryTextIn(shown, row.work)) + "\n";
            }
        }
        for (std::size_t cell = 0; cell < kMainMemoryCells; ++cell) {
            // Asks whether the case sets the cell, not whether it is nonzero: a cell set to 0 is
            // written too.
            if (c.memory[cell]) {
                Register value;
                StoreValue(*c.memory[cell], value);
                text += "memory " + std::to_string(cell) + " " + ToUtf8(BinaryText(value)) + "\n";
            }
        }
        if (c.run) {
            // Start is written even when it is 0, because this line is what gives the case a run
            // of its own when the file is read again.
            text += "run start " + std::to_string(c.run->start) + "\n";
            if (c.run->ticks) {
                text += "run ticks " + std::to_string(*c.run->ticks) + "\n";
            }
        }
        for (const Check& check : c.checks) {
            text += "check " + check.text + "\n";
        }
        writer.Last(text);
    }
}

} // namespace work_file

std::string WriteWork(const Work& work, const WorkFile& basis) {
    work_file::Writer writer(basis);
    for (const work_file::Statement& statement : work_file::Statements()) {
        statement.write(writer, work, basis);
    }
    return writer.Finish();
}

std::string WriteWork(const Work& work) {
    return WriteWork(work, WorkFile{});
}

} // namespace wb
