/*
 * Words the generated comment of a word statement and extracts the author's own comment from a
 * kept line. The wording comes from running the tick's next-address rule twice, with the condition
 * true and false, and comparing the two addresses.
 */
#include "work_file_comments.h"

#include "listing.h"
#include "micro_ops.h"
#include "text.h"
#include "tick.h"
#include "work_file.h"
#include "work_file_statements.h"

namespace wb {

namespace work_file {

namespace {

// The next-address rules in force for a kept addressing.
AddressRules KeptRules(WorkAddressing addressing) {
    // The last two flags are independent: Forced sets both, ForcedNone neither.
    switch (addressing) {
    case WorkAddressing::Natural:
        return {true, false, false};
    case WorkAddressing::ForcedTwo:
        return {false, false, true};
    case WorkAddressing::ForcedOne:
        return {false, true, false};
    case WorkAddressing::Forced:
        return {false, true, true};
    case WorkAddressing::ForcedNone:
        return {false, false, false};
    }
    return {};
}

// Where the word performed at address goes next, by the tick's rule, with the condition of its
// ЛУ true or false.
unsigned NextOf(MicroInstruction word, unsigned address, WorkAddressing addressing, bool x) {
    // The cast keeps only the low eight bits, so address must stay within 0..255.
    return NextAddressOf(word, static_cast<std::uint8_t>(address), KeptRules(addressing),
                         [x](int) { return x; });
}

} // namespace

std::string WordComment(MicroInstruction word, unsigned address, WorkAddressing addressing) {
    const MicroOp* row = LookupMicroOpByMo(FieldValue(word, WordField::Mo));
    std::string comment = ToUtf8(row != nullptr ? row->Mnemonic : kNoMnemonicText);
    const unsigned lu = FieldValue(word, WordField::Lu);
    const unsigned ifTrue = NextOf(word, address, addressing, true);
    const unsigned ifFalse = NextOf(word, address, addressing, false);
    // When both outcomes lead to one address the condition does not matter, and the word falls
    // through to the unconditional wordings below.
    if (lu >= 1 && lu <= 3 && ifTrue != ifFalse) {
        return comment + "; если " + std::string(kConditionNames[lu - 1]) + " — на " +
               std::to_string(ifTrue) + ", иначе на " + std::to_string(ifFalse);
    }
    if (ifTrue == address) {
        return comment + "; переход на себя (" + std::to_string(address) + ")";
    }
    // Under natural addressing the following word goes unmentioned; the modulo makes 0 follow the
    // last address.
    if (addressing == WorkAddressing::Natural && ifTrue == (address + 1) % kMicroMemoryWords) {
        return comment;
    }
    return comment + "; переход на " + std::to_string(ifTrue);
}

} // namespace work_file

// The result is a view into statement.line, so it must not outlive that string.
std::string_view OwnComment(const KeptStatement& statement) {
    std::string_view line = statement.line;
    const std::size_t hash = line.find('#');
    if (hash == line.npos) {
        return {};
    }
    line.remove_prefix(hash + 1);
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == line.npos) {
        return {};
    }
    // A non-blank character exists here, so the backward search cannot fail: "# a # b " gives "a #
    // b".
    return line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
}

} // namespace wb
