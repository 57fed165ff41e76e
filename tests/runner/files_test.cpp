// What the grader meets among submissions: folders, lists of names, files that cannot be read,
// names that could forge a report line.
#include "run_main.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using runnertest::Submission;

// The workbench's own reasons, which the grader gives word for word.
const std::string kNoFile = "такого файла нет";
const std::string kFolder = "это папка, а не файл";
const std::string kNotRegular = "это не обычный файл (канал, устройство или сокет)";
const std::string kTooLarge = "файл больше 1 МБ";
const std::string kOtherVersionText = "format microprogram-workbench 2\n";
const std::string kOtherVersion =
    "1: версия формата «2» не поддерживается, поддерживается версия 1";

// The first lines of the report's blocks: the files in the order they were graded.
std::vector<std::string> Graded(const std::string& report) {
    std::vector<std::string> files;
    bool blockStart = true;
    std::size_t at = 0;
    while (at < report.size()) {
        const std::size_t end = report.find('\n', at);
        const std::string line = report.substr(at, end - at);
        // A block begins at the start of the report or after a blank line. The closing summary
        // also follows a blank line, so it is told apart by its " passed, " and left out.
        if (blockStart && !line.empty() && line.find(" passed, ") == std::string::npos) {
            files.push_back(line);
        }
        blockStart = line.empty();
        // Each line, the last one too, is taken to end in a newline, so the next begins one past
        // it.
        at = end + 1;
    }
    return files;
}

using RunnerFiles = runnertest::TempDir;

TEST_F(RunnerFiles, AFolderStandsForItsMpwFilesInTheByteOrderOfTheirNames) {
    for (const char* name : {"b.mpw", "a.mpw", "A.mpw", "я.mpw", "a0.mpw", "sub/inner.mpw"}) {
        Write(name, Submission(7));
    }
    Write("notes.txt", "not a submission");
    Write("b.mpw.bak", "not a submission");
    fs::create_directory(dir_ / "folder.mpw");
    const std::string folder = dir_.string();
    const runnertest::Printed p = runnertest::Run({"--expect", "A = 7", folder + "/"});
    EXPECT_EQ(p.status, 1) << p.err;
    // A folder named as a work is not passed over in silence: it fails, saying what it is.
    EXPECT_EQ(Graded(p.out), (std::vector<std::string>{folder + "/A.mpw", folder + "/a.mpw",
                                                       folder + "/a0.mpw", folder + "/b.mpw",
                                                       folder + "/folder.mpw", folder + "/я.mpw"}));
    EXPECT_EQ(p.err, folder + "/folder.mpw: это папка, а не файл работы\n");
    EXPECT_TRUE(p.out.ends_with("\n\n5 passed, 1 failed\n"));

    // A folder among files keeps its place; one named without "/" gets one.
    const std::string sub = Path("sub");
    const runnertest::Printed mixed = runnertest::Run({Path("b.mpw"), sub, Path("a.mpw")});
    EXPECT_EQ(Graded(mixed.out),
              (std::vector<std::string>{Path("b.mpw"), sub + "/inner.mpw", Path("a.mpw")}));
}

TEST_F(RunnerFiles, AFolderWithoutSubmissionsIsSaidAndNothingToGradeIsStatusTwo) {
    fs::create_directory(dir_ / "empty");
    const std::string empty = Path("empty");
    const runnertest::Printed alone = runnertest::Run({empty});
    EXPECT_EQ(alone.status, 2);
    EXPECT_EQ(alone.out, "");
    EXPECT_EQ(alone.err, "microprogram-run: в папке «" + empty +
                             "» нет файлов .mpw\nmicroprogram-run: нечего проверять: не найдено "
                             "ни одной работы\n");

    const runnertest::Printed withFile =
        runnertest::Run({empty, Write("a.mpw", Submission(7) + "check A = 7\n")});
    EXPECT_EQ(withFile.status, 0);
    EXPECT_EQ(withFile.err, "microprogram-run: в папке «" + empty + "» нет файлов .mpw\n");
}

// More submissions than a command line holds: thousands, from a folder and from lists.
TEST_F(RunnerFiles, ThousandsOfSubmissionsFromAFolderOrAList) {
    constexpr int kFiles = 3000;
    std::string list;
    std::vector<std::string> sorted;
    for (int k = 0; k < kFiles; ++k) {
        char name[32];
        // 7919 and 3000 have no common factor, so each number from 0 to 2999 comes up once, out of
        // order: k = 1 gives 1919 and k = 2 gives 838. The zeros in front make byte order the same
        // as number order.
        std::snprintf(name, sizeof name, "class/s%05d.mpw", (k * 7919) % kFiles);
        // One file in ten holds 8 and fails the check, which makes 2700 passed and 300 failed.
        const std::string path = Write(name, Submission(k % 10 == 3 ? 8 : 7));
        // Line ends alternate between Unix and Windows ones. A "\r" left on a name would make that
        // file missing and add a message to standard error, which is expected to hold the summary
        // alone.
        list += path + (k % 2 == 0 ? "\n" : "\r\n");
        sorted.push_back(path);
        if (k % 500 == 0) {
            list += "\n"; // blank lines are skipped
        }
    }
    std::sort(sorted.begin(), sorted.end());
    const std::string summary =
        std::to_string(kFiles * 9 / 10) + " passed, " + std::to_string(kFiles / 10) + " failed\n";

    const runnertest::Printed folder = runnertest::Run({"--expect", "A = 7", Path("class")});
    EXPECT_EQ(folder.status, 1);
    // A folder is graded in sorted order although its files were created in a mixed one.
    EXPECT_EQ(Graded(folder.out), sorted);
    EXPECT_TRUE(folder.out.ends_with("\n\n" + summary));

    const std::string listFile = Write("list.txt", list);
    const runnertest::Printed fromFile =
        runnertest::Run({"--expect", "A = 7", "--json", "--files-from", listFile});
    EXPECT_EQ(fromFile.status, 1);
    EXPECT_EQ(std::count(fromFile.out.begin(), fromFile.out.end(), '\n'), kFiles);
    EXPECT_EQ(fromFile.err, summary);

    // From standard input, after the files of the command line.
    const runnertest::Printed fromInput = runnertest::Run(
        {"--files-from", "-", "--expect", "A = 7", Write("first.mpw", Submission(7))}, list);
    EXPECT_EQ(fromInput.status, 1);
    const std::vector<std::string> graded = Graded(fromInput.out);
    ASSERT_EQ(graded.size(), static_cast<std::size_t>(kFiles + 1));
    EXPECT_EQ(graded[0], Path("first.mpw"));
    // The list keeps its own order after the file from the command line. Its first entry, for k =
    // 0, ends in a plain "\n", so cutting there leaves no "\r" on the expected name.
    EXPECT_EQ(graded[1], list.substr(0, list.find('\n')));
}

TEST_F(RunnerFiles, AListThatCannotBeReadStopsBeforeAnyFileRuns) {
    fs::create_directory(dir_ / "folder");
    // Opening a pipe that has no writer normally blocks, so the runner has to refuse it by its
    // kind; waiting for data would hang the test.
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    for (const auto& [list, reason] : std::vector<std::pair<std::string, std::string>>{
             {Path("missing"), kNoFile},
             {Path("folder"), kFolder},
             {Path("fifo"), kNotRegular},
         }) {
        // A good submission is given as well, so the empty output shows that the run ended before
        // grading and not that there was nothing to grade.
        const runnertest::Printed p =
            runnertest::Run({"--files-from", list, Write("a.mpw", Submission(7))});
        EXPECT_EQ(p.status, 2) << list;
        EXPECT_EQ(p.out, "") << list;
        EXPECT_EQ(p.err, "microprogram-run: " + list + ": " + reason + "\n");
    }
}

// Every submission that cannot be graded is a FAIL line in the report, a line on standard error
// and an object with "error" in JSON, with the workbench's reasons.
TEST_F(RunnerFiles, AnUnreadableSubmissionIsAFailLineEverywhere) {
    fs::create_directory(dir_ / "folder");
    ASSERT_EQ(::mkfifo(Path("fifo.mpw").c_str(), 0600), 0);
    std::string large = "format microprogram-workbench 1\n";
    while (large.size() <= 1024 * 1024) {
        large += "# a comment line to make the file larger than the reader takes\n";
    }
    struct Case {
        std::string file;
        std::string message; // on standard error and after "FAIL "
    } const cases[] = {
        {Path("missing.mpw"), Path("missing.mpw") + ": " + kNoFile},
        {Path("fifo.mpw"), Path("fifo.mpw") + ": " + kNotRegular},
        {"/dev/null", "/dev/null: " + kNotRegular},
        {Path("missing/a.mpw"), Path("missing/a.mpw") + ": " + kNoFile},
        // Too large a file is named without a line.
        {Write("large.mpw", large), Path("large.mpw") + ": " + kTooLarge},
        {Write("v2.mpw", kOtherVersionText), Path("v2.mpw") + ":" + kOtherVersion},
    };
    for (const Case& c : cases) {
        const runnertest::Printed text =
            runnertest::Run({c.file, Write("ok.mpw", Submission(7) + "check A = 7\n")});
        EXPECT_EQ(text.status, 1) << c.file;
        EXPECT_EQ(text.err, c.message + "\n");
        EXPECT_EQ(text.out.substr(0, text.out.find("\n\n") + 2),
                  c.file + "\nFAIL " + c.message + "\n\n");
        EXPECT_TRUE(text.out.ends_with("\n\n1 passed, 1 failed\n")) << c.file;

        const runnertest::Printed json = runnertest::Run({"--json", c.file});
        EXPECT_EQ(json.status, 1) << c.file;
        EXPECT_EQ(json.out, "{\"file\":\"" + c.file + "\",\"error\":\"" + c.message + "\"}\n");
        EXPECT_EQ(json.err, c.message + "\n0 passed, 1 failed\n");
    }
}

TEST_F(RunnerFiles, AChecksFileTooLargeOrWithAByteOrderMark) {
    const std::string sum = "examples/sum.mpw";
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, so "\xBFA" would swallow the A of the check.
    const std::string bom = Write("bom.checks", "\xEF\xBB\xBF"
                                                "A = 39\r\nmem[ 8 ] = 39\r\n");
    const runnertest::Printed read = runnertest::Run({"--checks", bom, sum});
    EXPECT_EQ(read.status, 0) << read.err;
    // Checks are shown in the runner's own spelling: "mem[ 8 ]" from the file comes out as
    // "mem[8]", and the "\r" of the Windows line ends is gone.
    EXPECT_NE(read.out.find("  ok        A = 39\n  ok        mem[8] = 39\n"), std::string::npos);

    // One byte over the limit, so this also fixes where the limit lies.
    const std::string large = Write("large.checks", std::string(1024 * 1024 + 1, '#'));
    const runnertest::Printed refused = runnertest::Run({"--checks", large, sum});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "microprogram-run: " + large + ": файл больше 1 МБ\n"); // no line
}

// A name can hold any byte but "/" and NUL: none may end a report line or start another.
TEST_F(RunnerFiles, NamesAndTextsFromFilesAreEscapedInTheReportAndOnStandardError) {
    const std::string forged = "petrov.mpw\nFAIL ivanov.mpw: A = 39, got 26";
    const std::string passing = Write(forged, Submission(7));
    // The name's ":" is escaped too, so that the first ":" of a FAIL line ends the name.
    const std::string shown = Path("petrov.mpw\\nFAIL ivanov.mpw\\x3A A = 39, got 26");
    const runnertest::Printed p = runnertest::Run({"--expect", "A = 7", passing});
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out.find("\nFAIL"), std::string::npos);
    EXPECT_EQ(p.out.substr(0, shown.size() + 1), shown + "\n");
    const runnertest::Printed forgedJson = runnertest::Run({"--json", passing});
    EXPECT_NE(forgedJson.out.find("petrov.mpw\\u000aFAIL ivanov.mpw"), std::string::npos);

    struct Case {
        std::string name;  // as written in the folder
        std::string shown; // in the report and on standard error
        std::string json;  // in the JSON string
    } const cases[] = {
        {"cr\r.mpw", "cr\\r.mpw", "cr\\u000d.mpw"},
        {"esc\x1B[2J.mpw", "esc\\x1B[2J.mpw", "esc\\u001b[2J.mpw"},
        {"tab\t.mpw", "tab\\t.mpw", "tab\\u0009.mpw"},
        {"del\x7F.mpw", "del\\x7F.mpw", "del\x7F.mpw"},
        {"c1\xC2\x85.mpw", "c1\\u0085.mpw", "c1\xC2\x85.mpw"},
        {"bad\xFF.mpw", "bad\\xFF.mpw", "bad\xEF\xBF\xBD.mpw"},
        {"ok-я.mpw", "ok-я.mpw", "ok-я.mpw"},
    };
    for (const Case& c : cases) {
        // Broken, so that the name is on standard error and in a FAIL line too.
        const std::string file = Write("names/" + c.name, kOtherVersionText);
        const std::string shownFile = Path("names/" + c.shown);
        const runnertest::Printed text = runnertest::Run({file});
        const std::string message = shownFile + ":" + kOtherVersion + "\n";
        EXPECT_EQ(text.err, message) << c.shown;
        EXPECT_EQ(text.out, shownFile + "\nFAIL " + message + "\n0 passed, 1 failed\n");
        const runnertest::Printed json = runnertest::Run({"--json", file});
        EXPECT_EQ(json.out.substr(0, json.out.find("\",")),
                  "{\"file\":\"" + Path("names/" + c.json))
            << c.shown;
        fs::remove(file);
    }
}

} // namespace
