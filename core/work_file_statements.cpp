/*
 * Holds the one table that ties a keyword to its written form, its reader and its writer. ReadLine
 * looks a line's keyword up here and calls the row's reader; WriteWork goes through the rows in
 * order and calls their writers. The remaining functions supply term texts and keyword lists, such
 * as those offered as hints in error messages.
 */
#include "work_file_statements.h"

#include "text.h"
#include "work_file_reader.h"
#include "work_file_writer.h"

namespace wb {

namespace work_file {

// The texts are made on the first call and last until the program ends, so the reference may be
// kept. position is not checked and must lie in 0..kGridPositions - 1.
const std::string& TermUtf8(int position) {
    static const std::array<std::string, kGridPositions> terms = [] {
        std::array<std::string, kGridPositions> made;
        for (int p = 0; p < kGridPositions; ++p) {
            made[static_cast<std::size_t>(p)] = ToUtf8(TermText(p));
        }
        return made;
    }();
    return terms[static_cast<std::size_t>(position)];
}

namespace {

// Row order has meaning: a generated statement takes its place from those written before it.
constexpr auto kStatements = std::to_array<Statement>({
    {"format", "format microprogram-workbench 1", &Reader::Format, WriteFormat},
    {"addressing", "addressing natural|forced two|forced one|forced|forced none",
     &Reader::Addressing, WriteAddressing},
    {"constant", "constant A|B|C|CT1|CT2 разряды", &Reader::Constant, WriteConstant},
    {"condition", "condition X1|X2|X3 термы", &Reader::ConditionLine, WriteConditionLine},
    {"memory", "memory адрес разряды", &Reader::Memory, WriteMemory},
    {"word", "word адрес О/У МО ЛУ А1 А2", &Reader::WordLine, WriteWordLine},
    {"run", "run start адрес|run ticks число", &Reader::Run, WriteRun},
    {"check", "check ИМЯ = ЗНАЧЕНИЕ", &Reader::CheckLine, WriteCheckLine},
    {"case", "case имя", &Reader::Case, WriteCases},
});

} // namespace

std::span<const Statement> Statements() {
    return kStatements;
}

const Statement* StatementOf(std::string_view keyword) {
    for (const Statement& statement : kStatements) {
        if (statement.keyword == keyword) {
            return &statement;
        }
    }
    return nullptr;
}

std::vector<std::string> Keywords() {
    std::vector<std::string> keywords;
    for (const Statement& statement : kStatements) {
        keywords.emplace_back(statement.keyword);
    }
    return keywords;
}

} // namespace work_file

std::vector<std::string_view> WorkStatementKeywords() {
    std::vector<std::string_view> keywords;
    for (const work_file::Statement& statement : work_file::kStatements) {
        keywords.push_back(statement.keyword);
    }
    return keywords;
}

} // namespace wb
