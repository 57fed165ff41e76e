/*
 * Checks the text listing built from micro memory, one line per address from 0 to 254. Most tests
 * pack a word from its bit fields, put it into an otherwise zero memory, build the listing and
 * compare the line whose index is the address. The last test goes through a workbench instead: a
 * typed word stays in the current word while the listing opens, reaches memory only with the tick,
 * and appears when the listing is opened again.
 */
#include "listing.h"
#include "shell.h"
#include "user_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using Memory = std::array<wb::MicroInstruction, wb::kMicroMemoryWords>;

// LU takes bits 16 to 18 and MO bits 19 to 24; rest is or-ed in for the low 16 bits and for bit
// 25. Nothing is masked, so an mo of 64 would land in bit 25.
wb::MicroInstruction Word(std::uint32_t mo, std::uint32_t lu, std::uint32_t rest = 0) {
    return wb::MicroInstruction::FromBits(mo << 19 | lu << 16 | rest);
}

// The lines as UTF-8, so that a failing line prints as it reads.
std::vector<std::string> ListingOf(const Memory& memory) {
    std::vector<std::string> lines;
    for (const wb::Text& line : wb::BuildMicroListing(memory)) {
        lines.push_back(wb::ToUtf8(line));
    }
    return lines;
}

TEST(MicroListing, EmptyMemoryListsTwoHundredFiftyFiveNops) {
    const std::vector<std::string> lines = ListingOf(Memory{});
    ASSERT_EQ(lines.size(), 255u);
    // The address is padded to four characters, and two spaces follow the operation even when LU 0
    // leaves the condition empty.
    EXPECT_EQ(lines.front(), "0   000000   NOP  ");
    EXPECT_EQ(lines[99], "99  000000   NOP  ");
    EXPECT_EQ(lines.back(), "254 000000   NOP  ");
}

struct LineCase {
    const char* name;
    // Serves both as the memory cell to fill and as the index of the line to compare.
    unsigned address;
    wb::MicroInstruction word;
    std::string line;
};

TEST(MicroListing, OneLinePerWord) {
    const LineCase cases[] = {
        {"address 0, NOP, no condition", 0, Word(0, 0), "0   000000   NOP  "},
        {"address 5, code 1", 5, Word(1, 0), "5   000001   A(1:8):=const  "},
        {"address 10, the stop code 63", 10, Word(63, 0), "10  111111   (СТОП)  "},
        {"address 100, code 40 and LU 5 are both errors", 100, Word(40, 5),
         "100 101000   Ошибка в МК  Ошибка в ЛУ"},
        {"address 254 is listed", 254, Word(0, 2), "254 000000   NOP  ЛУ X2"},
        {"a control word with LU 1", 7, Word(0, 1, 1u << 25), "7   000000   NOP  ЛУ X1"},
        {"code 27, the last before the gap", 20, Word(27, 3),
         "20  011011   АОП:=СТ2,ЧТОП,B:=RGОП  ЛУ X3"},
        {"code 28 names no microoperation", 1, Word(28, 0), "1   011100   Ошибка в МК  "},
        {"code 62 names no microoperation", 2, Word(62, 0), "2   111110   Ошибка в МК  "},
        {"LU 7 names no condition", 3, Word(1, 7), "3   000001   A(1:8):=const  Ошибка в ЛУ"},
        {"О/У and both addresses are not read", 5, Word(1, 0, 1u << 25 | 0xFFFFu),
         "5   000001   A(1:8):=const  "},
    };
    for (const LineCase& c : cases) {
        // A fresh memory for each case keeps the words of earlier cases out of the listing.
        Memory memory{};
        memory[c.address] = c.word;
        const std::vector<std::string> lines = ListingOf(memory);
        ASSERT_EQ(lines.size(), 255u) << c.name;
        EXPECT_EQ(lines[c.address], c.line) << c.name;
    }
}

TEST(MicroListing, AddressTwoFiftyFiveIsNeverListed) {
    Memory memory{};
    // A word that is not zero, so that it would show if address 255 had any influence; the
    // comparison with an empty memory below relies on that.
    memory[255] = Word(1, 1);
    const std::vector<std::string> lines = ListingOf(memory);
    ASSERT_EQ(lines.size(), 255u);
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.starts_with("255"); }));
    EXPECT_EQ(lines, ListingOf(Memory{}));
}

// A student in write mode types code 1, opens the listing, then presses "Такт": the word
// stored is the one in the fields, and the next listing shows it.
TEST(MicroListing, OpeningLeavesTheCurrentWordToBeStored) {
    wb::Workbench bench;
    wb::Panel1Click(bench);
    wb::UserClick(bench, wb::Control::zap);
    wb::UserClick(bench, wb::Control::mk0);
    wb::UserEdit(bench, wb::Entry::Edit24, U"000001");
    // Copied before the shortcut, to prove later that opening the listing left the word alone.
    const wb::MicroInstruction typed = bench.machine.CurrentWord;

    wb::PressShortcut(bench, wb::Shortcut::CtrlM);
    EXPECT_EQ(bench.machine.CurrentWord, typed);
    EXPECT_EQ(bench.machine.MoValueText(), U"1");
    EXPECT_EQ(bench.panel.TextOf(wb::Entry::Edit24), U"000001");
    EXPECT_EQ(bench.panel.listing.front(), U"0   000000   NOP  ");

    wb::UserClick(bench, wb::Control::takt);
    EXPECT_EQ(bench.machine.MicroMemory[0], typed);
    wb::PressShortcut(bench, wb::Shortcut::CtrlM);
    EXPECT_EQ(bench.panel.listing.front(), U"0   000001   A(1:8):=const  ");
}

} // namespace
