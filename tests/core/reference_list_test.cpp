#include "micro_ops.h"
#include "reference_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every line follows the table row of the same place: code, three spaces, the number in a
// column of four, the mnemonic. The "NOP" row, last in the table, has no line.
TEST(ReferenceList, AgreesWithTheMicroOpTable) {
    ASSERT_EQ(wb::kReferenceLines.size(), 28u);
    for (std::size_t i = 0; i < wb::kReferenceLines.size(); ++i) {
        const wb::MicroOp& row = wb::MicroOpTable[i];
        std::string number(row.Number);
        number.resize(4, ' ');
        std::string expected = std::string(row.Code) + "   " + number + std::string(row.Mnemonic);
        if (row.Number == "3") {
            expected += ' '; // the one line with a trailing space
        }
        EXPECT_EQ(wb::kReferenceLines[i], expected) << "line " << i + 1;
    }
    EXPECT_EQ(wb::MicroOpTable[28].Mnemonic, "NOP");
}

TEST(ReferenceList, LeftColumnEndsAtCodeSixteen) {
    EXPECT_EQ(wb::kReferenceLeftColumn, 16);
    EXPECT_TRUE(wb::kReferenceLines[15].starts_with("010000   16  "));
    EXPECT_TRUE(wb::kReferenceLines[16].starts_with("010001   17  "));
    EXPECT_TRUE(wb::kReferenceLines[27].starts_with("111111   63  "));
}

} // namespace
