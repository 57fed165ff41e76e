/*
 * Proves that a session's work survives being written to a file, read and opened again.
 * SaveAndReopen builds the expected work from the reference model's cells, writes the bench's own
 * work as text, then compares two results with that expectation: the work read back, and the work
 * taken from a new bench that opened it. Both comparisons go through Difference, which names the
 * first part that differs, so the message points at one constant, condition, cell or word. The
 * caller keeps the file read last and hands it in again as the basis of the next save.
 */
#include "saved_work.h"

#include "invariants.h"
#include "open_work.h"
#include "shell.h"

#include <array>
#include <variant>

namespace wb::robust {

namespace {

// The designer's grid in scan order: the model's source codes 1..7 and their cells.
constexpr std::array<int, 7> kSourceCells{8, 8, 8, 5, 5, 5, 5};

// Zero-based place of a term in a condition's grid: the cells of the sources before it, then its
// own offset. Source 4, cell 2 gives 8 + 8 + 8 + 1 = 25. The source must be 1..7 and the cell
// 1-based within it, since nothing is checked here.
int GridPosition(int source, int cell) {
    int position = cell - 1;
    for (int s = 1; s < source; ++s) {
        position += kSourceCells[static_cast<std::size_t>(s - 1)];
    }
    return position;
}

// The model keeps cell 1 at index 0 while SetCell counts from 1, hence the i - 1. The assertion
// turns a row of the wrong width into a compile error.
template <int N, std::size_t M> BitCells<N> Row(const reference::Cells<M>& cells) {
    static_assert(static_cast<std::size_t>(N) == M);
    BitCells<N> row;
    for (int i = 1; i <= N; ++i) {
        row.SetCell(i, cells[static_cast<std::size_t>(i - 1)]);
    }
    return row;
}

const char* AddressingName(WorkAddressing addressing) {
    switch (addressing) {
    case WorkAddressing::Natural:
        return "natural";
    case WorkAddressing::ForcedTwo:
        return "forced two";
    case WorkAddressing::ForcedOne:
        return "forced one";
    case WorkAddressing::Forced:
        return "forced";
    case WorkAddressing::ForcedNone:
        return "forced none";
    }
    return "?";
}

// The first part in which got differs from the model's work, or empty.
std::string Difference(const Work& got, const Work& model) {
    if (got.addressing != model.addressing) {
        return std::string("the addressing: ") + AddressingName(got.addressing) + ", model " +
               AddressingName(model.addressing);
    }
    const std::array<std::pair<const char*, bool>, 5> constants{{
        {"ConstA", got.constA == model.constA},
        {"ConstB", got.constB == model.constB},
        {"ConstC", got.constC == model.constC},
        {"ConstCt1", got.constCt1 == model.constCt1},
        {"ConstCt2", got.constCt2 == model.constCt2},
    }};
    for (const auto& [name, same] : constants) {
        if (!same) {
            return name;
        }
    }
    // Conditions are stored from 0 but reported by their panel names, so index 0 reads X1.
    for (std::size_t x = 0; x < got.conditions.size(); ++x) {
        if (got.conditions[x] != model.conditions[x]) {
            return "condition X" + std::to_string(x + 1);
        }
    }
    for (std::size_t a = 0; a < got.mainMemory.size(); ++a) {
        if (!(got.mainMemory[a] == model.mainMemory[a])) {
            return "main-memory cell " + std::to_string(a);
        }
    }
    for (std::size_t k = 0; k < got.microMemory.size(); ++k) {
        if (!(got.microMemory[k] == model.microMemory[k])) {
            return "microprogram word " + std::to_string(k) + ": " +
                   std::to_string(got.microMemory[k].Bits()) + ", model " +
                   std::to_string(model.microMemory[k].Bits());
        }
    }
    return {};
}

} // namespace

Work ModelWork(const reference::Model& model) {
    Work work;
    // Kind::None counts as natural here. Under forced addressing the two offered flags decide and
    // the ticks are not consulted: both offered is Forced, one alone names the rule in force,
    // neither is ForcedNone.
    if (model.kind != reference::Kind::Forced) {
        work.addressing = WorkAddressing::Natural;
    } else if (model.twoOffered) {
        work.addressing = model.oneOffered ? WorkAddressing::Forced : WorkAddressing::ForcedTwo;
    } else {
        work.addressing = model.oneOffered ? WorkAddressing::ForcedOne : WorkAddressing::ForcedNone;
    }
    work.constA = Row<8>(model.constA);
    work.constB = Row<8>(model.constB);
    work.constC = Row<8>(model.constC);
    work.constCt1 = Row<5>(model.constCt1);
    work.constCt2 = Row<5>(model.constCt2);
    for (std::size_t x = 0; x < model.terms.size(); ++x) {
        for (const auto& [source, cell] : model.terms[x]) {
            // The grid holds flags, so the order of the model's terms and a repeated term leave no
            // trace in the work.
            work.conditions[x][static_cast<std::size_t>(GridPosition(source, cell))] = true;
        }
    }
    // Cell 32 and word 255 are never kept.
    for (std::size_t a = 0; a + 1 < model.mainMemory.size(); ++a) {
        work.mainMemory[a] = Row<8>(model.mainMemory[a]);
    }
    for (std::size_t k = 0; k + 1 < model.micro.size(); ++k) {
        std::uint32_t bits = 0;
        for (std::size_t c = 0; c < model.micro[k].cell.size(); ++c) {
            // Cell c becomes bit c: cells 0 and 3 set give 1 + 8 = 9. The cast comes before the
            // shift so that the bit is moved in an unsigned 32-bit value.
            bits |= static_cast<std::uint32_t>(model.micro[k].cell[c] == 1) << c;
        }
        work.microMemory[k] = MicroInstruction::FromBits(bits);
    }
    return work;
}

std::string SaveAndReopen(const Workbench& bench, const reference::Model& model,
                          std::optional<WorkFile>& basis) {
    // The expectation is taken from the model and not from the bench, so a mistake in TakeWork
    // shows as a difference instead of standing on both sides.
    const Work expected = ModelWork(model);
    const std::string text =
        basis ? WriteWork(TakeWork(bench), *basis) : WriteWork(TakeWork(bench));
    const auto read = ReadWorkFile(text, "session.mpw");
    // A null pointer means the variant holds the error, which is what makes the std::get below
    // valid.
    const WorkFile* file = std::get_if<WorkFile>(&read);
    if (file == nullptr) {
        return "the saved work: the file does not read: " +
               Describe(std::get<WorkFileError>(read)) + "\nthe file:\n" + text;
    }
    if (std::string d = Difference(file->work, expected); !d.empty()) {
        return "the saved work: the file reads back different in " + d + "\nthe file:\n" + text;
    }
    // With the file as its own basis nothing has changed, so the text must come out byte for byte.
    // Comparing the works alone would miss a change of layout.
    if (WriteWork(file->work, *file) != text) {
        return "the saved work: saving the file read on itself changes its bytes\nthe file:\n" +
               text;
    }
    // The new bench goes through start-up before it opens the work, as the one in Replay does
    // before its first event.
    Workbench reopened;
    Panel1Click(reopened);
    if (!OpenWork(reopened, file->work)) {
        return "the saved work: opening it is refused";
    }
    if (std::string d = Difference(TakeWork(reopened), expected); !d.empty()) {
        return "the saved work: opened, it differs in " + d + "\nthe file:\n" + text;
    }
    // The work can match while the panel around it does not, for instance field groups that do not
    // fit the addressing, so the general state rules run as well.
    if (std::string f = CheckState(reopened); !f.empty()) {
        return "the saved work: opened, " + f;
    }
    // Reached when every check has passed; a failure leaves the caller's basis as it was. The file
    // lives inside the local variant, so it is copied out.
    basis = *file;
    return {};
}

} // namespace wb::robust
