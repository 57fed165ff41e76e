// "Проверить" (F9) on a work based on a task with test cases: each case run on its own data,
// every line in Russian.
#include "self_check.h"
#include "work_file.h"

#include <gtest/gtest.h>

namespace {

// The outcome check stands before the first case and so applies to both. That makes five checks:
// outcome and A for 3+5, then outcome, A and mem[1] for 20+22. The text after # becomes the note
// in brackets in the result line.
constexpr const char* kTask = "format microprogram-workbench 1\n"
                              "check outcome = stopped   # кончается на (СТОП)\n"
                              "case 3+5\n"
                              "memory 0 00000011\n"
                              "memory 1 00000101\n"
                              "check A = 8               # 3 + 5\n"
                              "case 20+22\n"
                              "memory 0 00010100\n"
                              "memory 1 00010110\n"
                              "check A = 42\n"
                              "check mem[1] = 22         # ячейка 1 не изменилась\n";

// A text that cannot be read marks the test as failed and yields an empty WorkFile, so that the
// test goes on without a std::get on the wrong alternative. The error is described only on
// failure, when the variant does hold it.
wb::WorkFile Read(const std::string& text) {
    auto read = wb::ReadWorkFile(text, "task.mpw");
    EXPECT_TRUE(std::holds_alternative<wb::WorkFile>(read))
        << wb::Describe(std::get<wb::WorkFileError>(read));
    return std::holds_alternative<wb::WorkFile>(read) ? std::get<wb::WorkFile>(read)
                                                      : wb::WorkFile{};
}

TEST(SelfCheck, EachCaseRunsOnItsDataAndSaysItInRussian) {
    // The solution carries no data of its own; memory comes from the task's cases. Its words are
    // A:=0, CT2:=0, RG B := cell 0, A:=A+B and the stop: five steps that leave A = 0 + 3 = 3 in
    // the first case and 20 in the second.
    const wb::WorkFile task = Read(kTask);
    // A := mem[0] only, then (СТОП): right for no case.
    const wb::WorkFile solution = Read("format microprogram-workbench 1\n"
                                       "word 0 0 001111 000 00000000 00000000\n"
                                       "word 1 0 010111 000 00000000 00000000\n"
                                       "word 2 0 011011 000 00000000 00000000\n"
                                       "word 3 0 001110 000 00000000 00000000\n"
                                       "word 4 0 111111 000 00000000 00000000\n");
    // Three checks pass: the outcome twice and mem[1], which the program never writes. Both checks
    // of A fail, as cell 1 is never added.
    EXPECT_EQ(wb::SelfCheckLines(solution.work, task),
              (std::vector<std::string>{
                  "Набор «3+5»:",
                  "✓ исход (кончается на (СТОП)): получено «остановлен (СТОП)»",
                  "✗ RG A (3 + 5): нужно 8, получено 3",
                  "Исход: «остановлен (СТОП)», шагов: 5",
                  "Набор «20+22»:",
                  "✓ исход (кончается на (СТОП)): получено «остановлен (СТОП)»",
                  "✗ RG A: нужно 42, получено 20",
                  "✓ ОП[1] (ячейка 1 не изменилась): получено 22",
                  "Исход: «остановлен (СТОП)», шагов: 5",
                  "Проверок пройдено: 3 из 5",
              }));
    // The task as handed out: no microprogram, so "Автомат" meets 254 steps without a stop.
    const std::vector<std::string> empty = wb::SelfCheckLines(task.work, task);
    // Element 0 is the heading of the first case, so element 1 is its outcome check.
    EXPECT_EQ(empty[1], "✗ исход (кончается на (СТОП)): нужно «остановлен (СТОП)», получено "
                        "«Бесконечный цикл: 254 шага без останова»");
    // Only mem[1] = 22 passes, because the case's own data is still there; both outcomes and both
    // values of A are wrong.
    EXPECT_EQ(empty.back(), "Проверок пройдено: 1 из 5");
}

} // namespace
