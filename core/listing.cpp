/*
 * Turns the micro memory into display text, one line for each address from 0 to 254, reading the
 * words without changing them. In each line the MO field selects the mnemonic and the LU field
 * selects the condition text.
 */
#include "listing.h"

namespace wb {

namespace {

// The condition column by LU value; the values 4..7 name no condition.
constexpr std::array<TextView, 4> kConditionColumns{U"", U"ЛУ X1", U"ЛУ X2", U"ЛУ X3"};

TextView ConditionColumn(unsigned lu) {
    return lu < kConditionColumns.size() ? kConditionColumns[lu] : U"Ошибка в ЛУ";
}

} // namespace

std::vector<Text> BuildMicroListing(const std::array<MicroInstruction, kMicroMemoryWords>& memory) {
    std::vector<Text> lines;
    lines.reserve(kListingLines);
    for (unsigned k = 0; k < kListingLines; ++k) {
        const MicroInstruction word = memory[k];
        Text line = DecimalText(k);
        // Pads the address to three characters, so 7 gets two spaces and 42 gets one, and the MO
        // digits start in the same column on every line.
        line.append(k < 10 ? 2 : k < 100 ? 1 : 0, U' ');
        line += U' ';
        line += BinaryText(word, WordField::Mo);
        if (const MicroOp* row = LookupMicroOpByMo(FieldValue(word, WordField::Mo))) {
            line += U"   ";
            line += row->Mnemonic;
        } else {
            line += U"   ";
            line += kNoMnemonicText;
        }
        line += U"  ";
        line += ConditionColumn(FieldValue(word, WordField::Lu));
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace wb
