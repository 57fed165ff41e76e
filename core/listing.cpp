#include "listing.h"

namespace wb {

namespace {

// The condition column by LU value; the values 4..7 name no condition.
constexpr std::array<std::string_view, 4> kConditionColumns{"", "ЛУ X1", "ЛУ X2", "ЛУ X3"};

std::string_view ConditionColumn(unsigned lu) {
    return lu < kConditionColumns.size() ? kConditionColumns[lu] : "Ошибка в ЛУ";
}

} // namespace

std::vector<std::string>
BuildMicroListing(const std::array<MicroInstruction, kMicroMemoryWords>& memory,
                  const std::array<MicroOp, kMicroOpRows>& table) {
    std::vector<std::string> lines;
    lines.reserve(kListingLines);
    for (unsigned k = 0; k < kListingLines; ++k) {
        const MicroInstruction word = memory[k];
        const unsigned mo = FieldValue(word, WordField::Mo);
        std::string line = DecimalText(k);
        line.append(k < 10 ? 2 : k < 100 ? 1 : 0, ' ');
        line += ' ';
        line += BinaryText(word, WordField::Mo);
        if (const MicroOp* row = LookupMicroOp(DecimalText(mo), table)) {
            line += "   ";
            line += row->Mnemonic;
        } else {
            line += "   Ошибка в МК";
        }
        line += "  ";
        line += ConditionColumn(FieldValue(word, WordField::Lu));
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace wb
