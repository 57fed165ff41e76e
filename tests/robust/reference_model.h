#pragma once

// A second workbench, written plainly and literally from the machine's rules: cells one by one,
// the next-address steps in their order, the run loop with its four outcomes, the panel's enable
// rules from their own table. It shares nothing with core/ but the names of the controls and the
// panel events, so that a random session can hold the core against it after every event.
// Slow and obvious on purpose.

#include "panel_event.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wb::reference {

// A row of cells, cell 1 (the most significant) at index 0; a cell holds 0 or 1.
template <std::size_t N> using Cells = std::array<int, N>;
using Cells8 = Cells<8>;
using Cells5 = Cells<5>;

// A microinstruction: cell k is bit k of the word, 0..25.
struct Word {
    std::array<int, 26> cell{};
};

// How deep a session went: what a shallow session never reaches.
struct Depth {
    std::uint64_t steps = 0;       // microinstructions performed, by ticks and by runs
    std::uint64_t nonNopSteps = 0; // of which not "NOP"
    std::uint64_t conditionsTested = 0;
    std::uint64_t conditionsTrue = 0;
    std::uint64_t memoryWrites = 0; // "ЗПОП" that changed a main-memory cell
    std::uint64_t memoryReads = 0;  // "ЧТОП" of a non-zero cell
    std::uint64_t dataStores = 0;   // data-entry steps that stored
    std::uint64_t wordsStored = 0;  // write steps that stored a non-empty word
    // Natural, forced two, forced one (or both rules), forced with no rule in force.
    std::array<std::uint64_t, 4> stepsByAddressing{};
    std::array<std::uint64_t, 4> outcomes{}; // end address, stopped, endless loop, invalid
    std::uint64_t invalidTicks = 0;
    std::uint64_t ct1Wraps = 0; // "CT1:=CT1+1" from 31 to 0, by ticks and in runs
    int mostWords = 0;          // non-empty words in microprogram memory, the most seen at once

    void Add(const Depth& other);
};

enum class Kind { None, Natural, Forced };

class Model {
public:
    Model();

    // The main window's first showing.
    void StartUp();
    // One user event, as the window toolkit delivers it.
    void Apply(const robust::PanelEvent& event);
    // A text written by the program, unbounded by the entry's limit, with its change rule.
    void WriteText(Entry entry, const std::u32string& text);

    // --- The observable state, plain -------------------------------------------------------
    Cells8 rgA{}, rgB{}, rgC{};
    Cells5 ct1{}, ct2{};
    Cells8 constA{}, constB{}, constC{};
    Cells5 constCt1{}, constCt2{};
    Cells8 dataInput{};
    std::array<Cells8, 33> mainMemory{};
    int dataEntryAddress = 0;
    std::array<Word, 256> micro{};
    int microAddress = 0;
    Word current;
    std::string moValueText = "0";
    bool stopFlag = false;
    // How the last tick in execute mode or the last run ended, as the grader reads it: 0 end
    // address, 1 stopped, 2 endless loop, 3 invalid command (RunAutomatic's), 4 ticks.
    int lastOutcome = 0;

    // Conditions X1..X3: terms as (source code 1..7, cell 1-based), and the formula texts.
    std::array<std::vector<std::pair<int, int>>, 3> terms;
    std::array<std::string, 3> formula;

    Kind kind = Kind::None;
    bool oneTicked = false, oneOffered = true;
    bool twoTicked = false, twoOffered = true;

    std::array<std::u32string, kEntryCount> texts;
    std::array<bool, kControlCount> enabled{}; // push buttons and the four mode boxes
    bool zapTicked = false, vjpTicked = false, mk0Ticked = false, opTicked = false;
    std::array<bool, 5> groupShown{}; // О/У, MO, LU, Address 1, Address 2
    std::array<bool, kWindowCount> windowOpen{};
    std::array<unsigned, kWindowCount> openCount{};
    bool mainEnabled = true;
    bool exitRequested = false;
    std::vector<std::string> listing;
    std::array<std::array<bool, 44>, 3> designer{};

    // Set whenever the model rewrote microprogram memory or the listing, for the comparison.
    bool microWritten = false;
    bool listingBuilt = false;

    Depth depth;

    // Whether a control is enabled, and whether a box or radio button is ticked.
    bool Enabled(Control control) const;
    bool Ticked(Control control) const;
    bool EntryShown(Entry entry) const;
    // The truth of condition x (1..3) against the registers and counters as they are.
    bool Evaluate(int x) const;

private:
    bool runInProgress_ = false; // the four field texts stay as they are during a run

    // Entry rules.
    void UserEdit(Entry entry, std::u32string text);
    void SetText(Entry entry, const std::u32string& text);
    void EnterFieldText(int field);
    void EnterDataText(Entry entry);
    void SetWordCell(int k, int v);
    void ClearField(int field);

    // Addressing.
    void SelectRadio(Control radio);
    void SetBoxTicked(Control box, bool ticked);
    void SelectNatural();
    void SelectForced();
    void ApplyOneAddress();
    void ApplyTwoAddress();
    void OuBitChanged();

    // Tick and run.
    void Tick();
    void DataEntryStep();
    void ExecuteStep();
    void WriteStep();
    void ShowWord(const Word& word);
    bool ExecuteMicroOp(std::string_view mnemonic);
    void NextAddress();
    int RunAutomatic();
    void RefreshDecimalViews();
    void CountStep(std::string_view mnemonic);

    // Modes and stepping.
    void ClickHandler(Control control);
    void ModeBoxRule(Control box);
    void Forward();
    void Back();
    void InitialSetting();
    void Reset();
    void LoadMemoryCell(int address);

    // Windows.
    void Open(Window window);
    void WindowButton(Window window);
    void Accept();
    void BuildListing();

    void Show(Entry entry, int value);
};

// The microoperation table as its rows stand: code, number, mnemonic (UTF-8).
struct Row {
    std::string_view code;
    std::string_view number;
    std::string_view mnemonic;
};
extern const std::array<Row, 29> kRows;

} // namespace wb::reference
