// The diagram's table held to the core's rules: what a microoperation's row lights as written is
// exactly what the operation can change, what it lights as read exactly what its result depends
// on; the choice a next-address case lights is the address the core computes. The picture
// cannot lie.
#include "diagram_layout.h"

#include "micro_ops.h"
#include "tick.h"
#include "trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using wblayout::LitRole;

// Gathers a row's name slots into a set, skipping the empty ones. Order and repeats are lost, so
// rows can be compared by content alone, whatever slot a name stands in.
std::set<std::string> Names(const wblayout::RowNames& names) {
    std::set<std::string> out;
    for (std::string_view name : names) {
        if (!name.empty()) {
            out.emplace(name);
        }
    }
    return out;
}

// Units, blocks and wires put their names into one set, so a wire may not share a name with a
// block or a unit either. The same set then serves as the dictionary against which the names in
// the four row tables are looked up.
TEST(DiagramLayout, EveryNameIsOneBlockOrOneWire) {
    const wblayout::Diagram& d = wblayout::DiagramLayout();
    std::set<std::string> names;
    for (const wblayout::DiagramUnit& unit : d.units) {
        EXPECT_TRUE(names.emplace(unit.name).second) << unit.name;
    }
    for (const wblayout::DiagramBlock& block : d.blocks) {
        EXPECT_TRUE(names.emplace(block.name).second) << block.name;
        const wblayout::Rect& r = block.place;
        // The far edges are inclusive: a block whose left plus width equals the diagram's width
        // still fits.
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left + r.width <= d.width &&
                    r.top + r.height <= d.height)
            << block.name;
    }
    for (const wblayout::DiagramWire& wire : d.wires) {
        EXPECT_TRUE(names.emplace(wire.name).second) << wire.name;
        // A route needs a start and an end. With fewer than two points the right-angle loop below
        // would compare nothing and pass.
        EXPECT_GE(wire.route.size(), 2u) << wire.name;
        EXPECT_TRUE(wblayout::FindBlock(wire.from) != nullptr) << wire.name;
        // A wire must start at a block, but it may end at "OperationalUnit", which is accepted by
        // name without being looked up as a block.
        EXPECT_TRUE(wblayout::FindBlock(wire.to) != nullptr || wire.to == "OperationalUnit")
            << wire.name;
        for (const wblayout::Point& p : wire.route) {
            EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= d.width && p.y <= d.height) << wire.name;
        }
        // Every bend is a right angle: the wires run across and down, never aslant.
        for (std::size_t i = 1; i < wire.route.size(); ++i) {
            const wblayout::Point a = wire.route[i - 1];
            const wblayout::Point b = wire.route[i];
            // Each segment keeps one coordinate: (10, 20) to (10, 50) passes, (10, 20) to (15, 50)
            // fails. A point repeated in place also passes, since both coordinates agree.
            EXPECT_TRUE(a.x == b.x || a.y == b.y) << wire.name << " segment " << i;
        }
    }
    // The state's blocks bear the machine's names.
    for (const char* name : {"RgA", "RgB", "RgC", "Ct1", "Ct2", "MainMemory", "Aop", "RgOp",
                             "MicroAddress", "X1", "X2", "X3"}) {
        EXPECT_TRUE(wblayout::FindBlock(name) != nullptr) << name;
    }
    // Empty slots are allowed because a row need not fill them all. Any other name has to be in
    // the set collected above, so a misspelt name in a table fails here, where a lookup by that
    // name would simply find nothing.
    const auto known = [&names](const wblayout::RowNames& row) {
        for (std::string_view name : row) {
            EXPECT_TRUE(name.empty() || names.count(std::string(name)) == 1) << name;
        }
    };
    for (const wblayout::OpRow& row : wblayout::OpRows()) {
        known(row.reads);
        known(row.writes);
        known(row.way);
    }
    for (const wblayout::NextRow& row : wblayout::NextRows()) {
        // The choice is a single name, so it is wrapped as a row of its own to go through the same
        // check. An empty choice passes, as any empty slot does.
        known({row.choice});
        known(row.reads);
        known(row.way);
    }
    for (const wblayout::ConditionRow& row : wblayout::ConditionRows()) {
        known(row.reads);
        known(row.way);
    }
    for (const wblayout::StepRow& row : wblayout::StepRows()) {
        known(row.reads);
        known(row.writes);
        known(row.way);
    }
}

// A lit wire joins two lit blocks, or the decoder to the functions it drives: a way has no gap.
TEST(DiagramLayout, EveryLitWireJoinsLitBlocks) {
    for (const wblayout::OpRow& row : wblayout::OpRows()) {
        // The set grows to hold reads, writes and way together. The way has to be in it because a
        // wire may join blocks that are only passed through, neither read nor written.
        std::set<std::string> lit = Names(row.reads);
        const std::set<std::string> writes = Names(row.writes);
        const std::set<std::string> way = Names(row.way);
        lit.insert(writes.begin(), writes.end());
        lit.insert(way.begin(), way.end());
        for (const std::string& name : way) {
            const wblayout::DiagramWire* wire = wblayout::FindWire(name);
            // A way mixes blocks and wires, so a name that is no wire has no ends to check.
            // "Signals" is a wire but is exempt from the check of its ends.
            if (wire == nullptr || wire->name == "Signals") {
                continue;
            }
            EXPECT_EQ(lit.count(std::string(wire->from)), 1u) << name;
            EXPECT_EQ(lit.count(std::string(wire->to)), 1u) << name;
        }
    }
}

// The state a microoperation can touch, one element each: the registers, the counters, the
// constants (read only) and the main memory.
struct Element {
    // Has to be spelt as the diagram spells its block, because it is compared directly with the
    // names in the rows' reads and writes.
    const char* name;
    std::function<unsigned(const wb::MachineState&)> get;
    std::function<void(wb::MachineState&, unsigned)> set;
    // The exclusive upper bound for random values: 256 gives 0 to 255, 32 gives 0 to 31.
    unsigned range;
};

// The list is built once, on the first call, and every caller shares it. An element left out of it
// would be neither varied nor watched by the lighting test.
const std::vector<Element>& Elements() {
    using M = wb::MachineState;
    static const std::vector<Element> elements{
        {"RgA", [](const M& m) { return m.RgA.Bits(); }, [](M& m, unsigned v) { m.RgA.SetBits(v); },
         256},
        {"RgB", [](const M& m) { return m.RgB.Bits(); }, [](M& m, unsigned v) { m.RgB.SetBits(v); },
         256},
        {"RgC", [](const M& m) { return m.RgC.Bits(); }, [](M& m, unsigned v) { m.RgC.SetBits(v); },
         256},
        {"Ct1", [](const M& m) { return m.Ct1.Bits(); }, [](M& m, unsigned v) { m.Ct1.SetBits(v); },
         32},
        {"Ct2", [](const M& m) { return m.Ct2.Bits(); }, [](M& m, unsigned v) { m.Ct2.SetBits(v); },
         32},
        {"ConstA", [](const M& m) { return m.ConstA.Bits(); },
         [](M& m, unsigned v) { m.ConstA.SetBits(v); }, 256},
        {"ConstB", [](const M& m) { return m.ConstB.Bits(); },
         [](M& m, unsigned v) { m.ConstB.SetBits(v); }, 256},
        {"ConstC", [](const M& m) { return m.ConstC.Bits(); },
         [](M& m, unsigned v) { m.ConstC.SetBits(v); }, 256},
        {"ConstCt1", [](const M& m) { return m.ConstCt1.Bits(); },
         [](M& m, unsigned v) { m.ConstCt1.SetBits(v); }, 32},
        {"ConstCt2", [](const M& m) { return m.ConstCt2.Bits(); },
         [](M& m, unsigned v) { m.ConstCt2.SetBits(v); }, 32},
    };
    return elements;
}

// Draws a value for each listed element and for each memory cell; whatever else the machine holds
// keeps its default. The generator comes by reference, so successive calls continue one sequence
// and give different machines.
wb::MachineState RandomMachine(std::mt19937& random) {
    wb::MachineState m;
    for (const Element& e : Elements()) {
        e.set(m, static_cast<unsigned>(random()) % e.range);
    }
    for (wb::Register& cell : m.MainMemory) {
        cell.SetBits(static_cast<unsigned>(random()) % 256);
    }
    return m;
}

// The machine is taken by value, so the caller's copy survives as the state before the operation.
// The views that Perform fills are dropped, as only the state matters here.
wb::MachineState Performed(wb::MachineState m, wb::MicroOpKind op) {
    wb::OpViews views;
    wb::Perform(m, op, views);
    return m;
}

// Whether two runs of an operation from machines that differ in one source gave different
// results in what the operation writes. Memory cells count only where both machines held the
// same before: a cell the operation leaves alone keeps what each machine held.
bool ResultsDiffer(const std::set<std::string>& writes, const wb::MachineState& before1,
                   const wb::MachineState& after1, const wb::MachineState& before2,
                   const wb::MachineState& after2) {
    // Only elements the row lists as written are compared. The varied source itself usually still
    // differs after the run, and counting it would make every element look as if it were read.
    for (const Element& e : Elements()) {
        if (writes.count(e.name) == 1 && e.get(after1) != e.get(after2)) {
            return true;
        }
    }
    if (writes.count("MainMemory") == 1) {
        for (std::size_t i = 0; i < before1.MainMemory.size(); ++i) {
            // Suppose an operation stores into the cell CT1 addresses, and the runs differ only in
            // CT1, 4 against 9. Cell 4 was the same in both, but is written in the first run only,
            // so the results differ and CT1 counts as read. Without the test on the earlier
            // contents, redrawing the whole memory would make the untouched cells differ and
            // memory would always seem to be read.
            if (before1.MainMemory[i] == before2.MainMemory[i] &&
                after1.MainMemory[i] != after2.MainMemory[i]) {
                return true;
            }
        }
    }
    return false;
}

TEST(DiagramLighting, AnOperationLightsAsWrittenWhatItChangesAndAsReadWhatItsResultNeeds) {
    // The fixed seed makes each run draw the same machines, so a failure can be repeated.
    std::mt19937 random(20270103);
    for (const wblayout::OpRow& row : wblayout::OpRows()) {
        const wb::MicroOp& op =
            *std::find_if(wb::MicroOpTable.begin(), wb::MicroOpTable.end(),
                          [&row](const wb::MicroOp& r) { return r.op == row.op; });
        const std::string mnemonic = wb::ToUtf8(op.Mnemonic);
        const std::set<std::string> writes = Names(row.writes);
        const std::set<std::string> reads = Names(row.reads);
        // Both sets gather names over all the trials, because one trial can miss an effect: a
        // write may store the value already there, and a redrawn counter repeats its old value
        // about once in 32 draws.
        std::set<std::string> changed;
        std::set<std::string> needed;
        for (int trial = 0; trial < 400; ++trial) {
            const wb::MachineState before = RandomMachine(random);
            const wb::MachineState after = Performed(before, row.op);
            for (const Element& e : Elements()) {
                if (e.get(before) != e.get(after)) {
                    changed.emplace(e.name);
                }
            }
            for (std::size_t i = 0; i < before.MainMemory.size(); ++i) {
                if (before.MainMemory[i] != after.MainMemory[i]) {
                    changed.emplace("MainMemory");
                    // The one cell written is the one CT1 addresses.
                    EXPECT_EQ(i, before.Ct1.Bits()) << mnemonic;
                }
            }
            for (const Element& e : Elements()) {
                // A fresh copy for each element, so that exactly one source can differ from the
                // first machine and any difference in the result is due to it.
                wb::MachineState other = before;
                e.set(other, static_cast<unsigned>(random()) % e.range);
                if (ResultsDiffer(writes, before, after, other, Performed(other, row.op))) {
                    needed.emplace(e.name);
                }
            }
            // Memory is varied as a whole, since the diagram shows it as one block. Whichever cell
            // the operation reads is then redrawn too, without the test having to know its
            // address.
            wb::MachineState other = before;
            for (wb::Register& cell : other.MainMemory) {
                cell.SetBits(static_cast<unsigned>(random()) % 256);
            }
            if (ResultsDiffer(writes, before, after, other, Performed(other, row.op))) {
                needed.emplace("MainMemory");
            }
        }
        // Equality works both ways: a change the row leaves out fails, and so does a name the row
        // lights though no trial saw it change. The reads are held to the same rule below.
        EXPECT_EQ(changed, writes) << mnemonic << ": lit as written";
        EXPECT_EQ(needed, reads) << mnemonic << ": lit as read";
    }
}

// The address each choice stands for, from the word performed at address.
unsigned ChoiceValue(std::string_view choice, wb::MicroInstruction word, std::uint8_t address) {
    const unsigned a1 = wb::FieldValue(word, wb::WordField::Address1);
    const unsigned a2 = wb::FieldValue(word, wb::WordField::Address2);
    const std::map<std::string_view, unsigned> values{
        {"NextPlus1", address + 1u},
        {"NextA1", a1},
        {"NextA1Plus1", a1 + 1u},
        {"NextA2", a2},
        {"", address}, // no choice: the address stays
    };
    // The remainder wraps the sum to eight bits, as an address does: NextPlus1 at 255 gives 256,
    // which becomes 0. A choice name missing from the map makes at() throw, so a new choice in the
    // table cannot pass unnoticed.
    return values.at(choice) % 256;
}

TEST(DiagramLighting, TheLitChoiceIsTheAddressTheCoreComputes) {
    std::mt19937 random(31);
    std::set<wb::NextWhy> seen;
    for (int trial = 0; trial < 20000; ++trial) {
        const auto word = wb::MicroInstruction::FromBits(static_cast<std::uint32_t>(random()));
        const auto address = static_cast<std::uint8_t>(random());
        const wb::AddressRules rules{random() % 2 == 0, random() % 2 == 0, random() % 2 == 0};
        const bool value = random() % 2 == 0;
        // Every condition gets the same answer, whatever its number. The word's condition field
        // may therefore hold any value, and both core functions below are asked under identical
        // circumstances.
        const auto holds = [value](int) { return value; };
        const std::uint8_t next = wb::NextAddressOf(word, address, rules, holds);
        const wb::ExplainedNext explained = wb::ExplainNextAddress(word, address, rules, holds);
        seen.insert(explained.why);
        // The row is found by the numeric value of the case, so NextRows must stay in the order of
        // the NextWhy enumerators.
        const wblayout::NextRow& row =
            wblayout::NextRows()[static_cast<std::size_t>(explained.why)];
        // The plain computation and the explained one must agree first; only then does comparing
        // the lit choice with the address say anything about both. ASSERT ends the test at the
        // first mismatch instead of reporting thousands.
        ASSERT_EQ(explained.next, next);
        if (explained.why != wb::NextWhy::Other) {
            ASSERT_EQ(ChoiceValue(row.choice, word, address), next)
                << "word " << word.Bits() << " at " << int{address} << ", choice " << row.choice;
        }
    }
    // Every case the rules reach; the sum of rules has its row, though no state reaches it now.
    for (const wblayout::NextRow& row : wblayout::NextRows()) {
        // Also guards the test itself: a case never drawn in the 20000 trials would leave its row
        // unchecked, so it fails. Other is expected to be absent, and fails if it does turn up.
        EXPECT_EQ(seen.count(row.why), row.why == wb::NextWhy::Other ? 0u : 1u)
            << static_cast<int>(row.why);
    }
}

// Picks out the names lit in one role. Asking for each role in turn shows whether an element was
// lit in the wrong one.
std::set<std::string> LitAs(const wblayout::Lighting& lit, LitRole role) {
    std::set<std::string> out;
    for (const wblayout::LitElement& e : lit.elements) {
        if (e.role == role) {
            out.emplace(e.name);
        }
    }
    return out;
}

// Builds a finished step by hand. Only the operation is placed in the word, from bit 19 up, so its
// address fields are zero; the next address 12 and its reason are stated, not computed from the
// word. The lighting is thus tested on the step's record alone.
wb::StepTaken Execute(unsigned mo, std::uint8_t condition, wb::NextWhy why) {
    return {.kind = wb::StepKind::Execute,
            .address = 3,
            .word = mo << 19,
            .condition = condition,
            .conditionValue = true,
            .next = 12,
            .why = why};
}

TEST(DiagramLighting, AStepLightsItsKindItsOperationItsConditionAndItsAddress) {
    using S = std::set<std::string>;
    // The three sets are complete lists, not samples: an element lit beyond them fails the case
    // just as a missing one does.
    struct Case {
        const char* name;
        wb::StepTaken step;
        S written;
        S read;
        S way;
        wblayout::Look look;
    };
    // Fields a step leaves out keep their defaults, down to the last case, which is all defaults.
    // The two steps at 255 differ on purpose: the refused write lights nothing, while the execute
    // step, though not performed either, still lights the path through +1 that takes 255 round to
    // 0.
    const std::vector<Case> cases{
        {"A:=A+B, X1 true under two addresses: the adder, X1, Адрес 2",
         Execute(14, 1, wb::NextWhy::Address2), S{"RgA", "MicroAddress"},
         // RG A is read too: a block both read and written is lit as written.
         S{"RgB", "MicroMemory", "Lu", "X1", "Address2"},
         S{"Adder", "RgA-Adder", "RgB-Adder", "Adder-RgA", "Signals", "MicroAddress-MicroMemory",
           "MicroMemory-Mo", "Mo", "Mo-Decoder", "Decoder", "Lu-X1", "X1-Addressing", "Addressing",
           "NextA2", "Address2-NextA2", "NextA2-MicroAddress"},
         wblayout::Look::Data},
        {"NOP on to the next word: the fetch and +1 alone", Execute(0, 0, wb::NextWhy::Natural),
         S{"MicroAddress"}, S{"MicroMemory"},
         S{"MicroAddress-MicroMemory", "MicroMemory-Mo", "Mo", "Mo-Decoder", "Decoder",
           "Addressing", "NextPlus1", "Addressing-NextPlus1", "MicroAddress-NextPlus1",
           "NextPlus1-MicroAddress"},
         wblayout::Look::Nop},
        {"(СТОП) that stays", Execute(63, 0, wb::NextWhy::Stay), S{"MicroAddress"},
         S{"MicroMemory"},
         S{"MicroAddress-MicroMemory", "MicroMemory-Mo", "Mo", "Mo-Decoder", "Decoder",
           "Addressing"},
         wblayout::Look::Stop},
        {"an invalid word: the fetch into the decoder, and nothing else",
         {.kind = wb::StepKind::Invalid, .address = 12, .word = 40u << 19, .next = 12},
         S{},
         S{"MicroMemory", "MicroAddress"},
         S{"MicroAddress-MicroMemory", "MicroMemory-Mo", "Mo", "Mo-Decoder", "Decoder"},
         wblayout::Look::Invalid},
        {"the word written into microprogram memory",
         {.kind = wb::StepKind::Write, .address = 5},
         S{"MicroMemory"},
         S{"Ou", "Mo", "Lu", "Address1", "Address2", "MicroAddress"},
         S{"Mo-MicroMemory", "MicroAddress-MicroMemory"},
         wblayout::Look::Data},
        {"the data entered into main memory",
         {.kind = wb::StepKind::DataEntry, .address = 3, .data = 10},
         S{"MainMemory"},
         S{"DataInput", "DataEntryAddress"},
         S{"DataInput-MainMemory", "DataEntryAddress-MainMemory"},
         wblayout::Look::Data},
        {"a write refused at 255 lights nothing",
         {.kind = wb::StepKind::Write, .address = 255, .performed = false},
         S{},
         S{},
         S{},
         wblayout::Look::Refused},
        {"an execute step at 255 forms the address alone",
         {.kind = wb::StepKind::Execute,
          .address = 255,
          .performed = false,
          .next = 0,
          .why = wb::NextWhy::Natural},
         S{"MicroAddress"},
         S{},
         S{"Addressing", "NextPlus1", "Addressing-NextPlus1", "MicroAddress-NextPlus1",
           "NextPlus1-MicroAddress"},
         wblayout::Look::Data},
        {"no step yet", {}, S{}, S{}, S{}, wblayout::Look::Quiet},
    };
    for (const Case& c : cases) {
        // The checks are EXPECTs carrying the case's name, so one run reports every role and look
        // that is wrong in every case.
        const wblayout::Lighting lit = wblayout::LitFor(c.step);
        EXPECT_EQ(LitAs(lit, LitRole::Written), c.written) << c.name;
        EXPECT_EQ(LitAs(lit, LitRole::Read), c.read) << c.name;
        EXPECT_EQ(LitAs(lit, LitRole::Way), c.way) << c.name;
        EXPECT_EQ(lit.look, c.look) << c.name;
    }
}

} // namespace
