#include "listing.h"

namespace wb {

namespace {

std::string_view ConditionColumn(unsigned lu) {
    switch (lu) {
    case 0:
        return "";
    case 1:
        return "ЛУ X1";
    case 2:
        return "ЛУ X2";
    case 3:
        return "ЛУ X3";
    default:
        return "Ошибка в ЛУ";
    }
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
