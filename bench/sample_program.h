#pragma once

#include "workbench.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace wbbench {

// One word of a sample microprogram, by field values.
struct Word {
    unsigned ou, mo, lu, a1, a2;
};

std::uint32_t Pack(const Word& word);

// A loop over CT1 under natural addressing: the five const loads, then per pass a left and a
// right shift, a memory write and read, an addition, the CT1 increment and a test of
// X1 = CT1[0..4] (CT1 at 31); 253 microinstructions, the last one "(СТОП)".
std::vector<Word> CountingLoop();
inline constexpr int kCountingLoopSteps = 253;

// Stores the loop from address 0 of a started workbench, types its constants, accepts X1 and
// ticks "Выполнение" and "МК": ready for an automatic run at address 0.
void PrepareSample(wb::Workbench& workbench);

// A workbench after start-up, prepared with the loop.
wb::Workbench PreparedWorkbench();

// The addressing states in which the next-address rule differs.
enum class AddressState {
    Natural,
    ForcedTwo,     // "с двумя адресами" ticked
    ForcedOne,     // "с одним адресом" ticked
    ForcedNeither, // neither option ticked: both rules in force, the one-address rule decides
    ForcedNone,    // both options ticked: no rule in force, the address stays
};

// A program an automatic run times: a workbench ready for the run at startAddress, and the
// steps of one run.
struct RunCase {
    std::string_view name;
    wb::Workbench workbench;
    std::uint8_t startAddress = 0;
    int steps = 0;
};

// A ten-word endless loop that runs alike in natural and the three forced states with a rule:
// a const load, the memory write at CT1 and the read at CT2, an addition, a shift, and a test
// of X1 = CT1[4] (CT1's last cell) right after CT1 is counted up, so that it comes out true and
// false in turn and each way leads along its own words back to the start. Under forced
// addressing with no rule the address stays: that run repeats the test's word, the count and
// the test. Each run is cut off at the step limit.
RunCase EndlessLoop(AddressState state);
// The sample under natural addressing, to its "(СТОП)".
RunCase SampleRun();
// The endless loop in every state, then the sample.
std::vector<RunCase> RunCases();

} // namespace wbbench
