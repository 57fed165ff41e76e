/*
 * Checks the reference list's length and, for chosen lines, the exact text and the place in the
 * two-column layout.
 */
#include "reference_list.h"

#include <gtest/gtest.h>

namespace {

// The lines as the reference list shows them, the trailing space of "C(1:8):=const" included.
TEST(ReferenceList, LinesAreCodeNumberAndMnemonicInColumns) {
    const std::vector<wb::ReferenceLine> lines = wb::ReferenceLines();
    ASSERT_EQ(lines.size(), 28u);
    const struct Case {
        std::size_t line;
        wb::TextView text;
        int column, row;
    } cases[] = {
        {0, U"000001   1   A(1:8):=const", 0, 0},
        {2, U"000011   3   C(1:8):=const ", 0, 2},
        {9, U"001010   10  A(5:8):=A(5:8)(+)B(5:8)", 0, 9},
        {10, U"001011   11  АОП:=СТ1,RGОП:=А,ЗПОП", 0, 10},
        {15, U"010000   16  A:=A+C", 0, 15},
        {16, U"010001   17  A:=L1(A)", 1, 0},
        {27, U"111111   63  (СТОП)", 1, 11},
    };
    // The chosen lines include both sides of the column break: sixteen rows fill column 0, so
    // index 16 starts column 1 and index 27 lands in row 27 - 16 = 11. Failure messages count
    // lines from one.
    for (const Case& c : cases) {
        const wb::ReferenceLine& line = lines[c.line];
        EXPECT_EQ(line.text, c.text) << "line " << c.line + 1;
        EXPECT_EQ(line.column, c.column) << "line " << c.line + 1;
        EXPECT_EQ(line.row, c.row) << "line " << c.line + 1;
    }
}

} // namespace
