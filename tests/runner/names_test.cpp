// Names as students can make them: no name passes for another, none forges a line or a field of
// one, and the command line and the lists take every name a folder can hold.
#include "escaped_text.h"
#include "run_main.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

namespace fs = std::filesystem;

using runnertest::Submission;

// The table is read both ways: EscapedName must turn raw into shown, and UnescapedName must bring
// back raw byte for byte. The backslash is itself escaped, and this keeps the two apart: a raw
// byte 0xFF comes out as one backslash and xFF, the four typed characters as two backslashes and
// xFF.
TEST(RunnerNames, EscapingIsUnambiguousAndParsesBack) {
    struct Case {
        const char* name;
        std::string raw;
        std::string shown;
    } const cases[] = {
        {"a backslash doubled", "a\\b.mpw", "a\\\\b.mpw"},
        {"a byte that is not UTF-8", "ivanov\xFF.mpw", "ivanov\\xFF.mpw"},
        {"the text of that escape", "ivanov\\xFF.mpw", "ivanov\\\\xFF.mpw"},
        {"a colon", "x: A = 39.mpw", "x\\x3A A = 39.mpw"},
        {"right-to-left override", "abc\xE2\x80\xAEgpj.mpw", "abc\\u202Egpj.mpw"},
        {"left-to-right embedding", "\xE2\x80\xAA.mpw", "\\u202A.mpw"},
        {"first strong isolate", "\xE2\x81\xA8x.mpw", "\\u2068x.mpw"},
        {"pop directional isolate", "\xE2\x81\xA9x.mpw", "\\u2069x.mpw"},
        {"non-characters", "\xEF\xBF\xBE\xEF\xBF\xBF", "\\uFFFE\\uFFFF"},
        {"a line end", "a\nb", "a\\nb"},
        {"Cyrillic kept", "иванов.mpw", "иванов.mpw"},
        {"a left-to-right mark kept", "\xE2\x80\x8E", "\xE2\x80\x8E"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runner::EscapedName(c.raw), c.shown) << c.name;
        EXPECT_EQ(runner::UnescapedName(c.shown), c.raw) << c.name;
    }
    // Two files a folder can hold side by side; printed alike, a grade could not be traced to one
    // of them.
    EXPECT_NE(runner::EscapedName("ivanov\xFF.mpw"), runner::EscapedName("ivanov\\xFF.mpw"));
}

class RunnerHostileNames : public runnertest::TempDir {};

// The file part of every FAIL line, cut at its first ":", is exactly one file's name.
TEST_F(RunnerHostileNames, AFailedChecksLineNamesTheFileEscaped) {
    // Printed raw, the line end in this name would start a second line, "FAIL other.mpw", blaming
    // a file that was not graded.
    const std::string forged = "evil: A = 7, got 7\nFAIL other.mpw";
    const std::string path = Write(forged + ".mpw", Submission(5) + "check A = 7\n");
    const runnertest::Printed p = runnertest::Run({path});
    EXPECT_EQ(p.status, 1);
    const std::string shown = runner::EscapedName(path);
    EXPECT_NE(p.out.find("\nFAIL " + shown + ": A = 7, got 5\n"), std::string::npos) << p.out;
    std::size_t fails = 0;
    std::istringstream lines(p.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("FAIL ")) {
            // 5 is the length of "FAIL ". Cutting at the first colon works because a colon inside
            // a name is written as \x3A, so the first one on the line is the report's own
            // separator.
            EXPECT_EQ(runner::UnescapedName(line.substr(5, line.find(':') - 5)), path);
            ++fails;
        }
    }
    EXPECT_EQ(fails, 1u);
}

// The working directory is the temporary folder here, so that the arguments can begin with a dash;
// a full path would begin with the folder and not look like an option.
TEST_F(RunnerHostileNames, OptionsEndAtDoubleDashAndNulListsKeepLineEnds) {
    const std::string pass = Submission(7) + "check A = 7\n";
    Write("-2+3.mpw", pass);
    Write("--checks=x.mpw", pass);
    Write("x.mpw", "# nothing but a comment\n");
    // The directory belongs to the whole process, and later tests find examples/ relative to it.
    // The checks below are EXPECT, not ASSERT, so that a failure still reaches the line that
    // restores it.
    const fs::path was = fs::current_path();
    fs::current_path(dir_);
    const runnertest::Printed p = runnertest::Run({"--", "-2+3.mpw", "--checks=x.mpw"});
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_TRUE(p.out.ends_with("\n2 passed, 0 failed\n")) << p.out;
    // A checks file without a check grades nobody.
    const runnertest::Printed none = runnertest::Run({"--checks=x.mpw", "--", "-2+3.mpw"});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "microprogram-run: в файлах проверок нет ни одной проверки: без проверок "
                        "работа не засчитывается\n");

    // Split at line ends, a list holding this name would fall into three names, the last of them
    // ".mpw", which is the failing file written next.
    const std::string odd = Write("evil\n.\n.mpw", pass);
    const std::string wrong = Write(".mpw", Submission(5) + "check A = 7\n"); // "." + "\n.mpw"
    // The second NUL makes an empty entry, which must be passed over and not reported as a missing
    // file. The NULs are built by count because a "\0" literal converts to an empty string.
    const std::string list = Write("names0", odd + std::string(1, '\0') + std::string(1, '\0'));
    const runnertest::Printed nul = runnertest::Run({"--files-from0", list});
    EXPECT_EQ(nul.status, 0) << nul.out;
    EXPECT_EQ(nul.out.substr(0, nul.out.find('\n')), runner::EscapedName(odd));
    EXPECT_EQ(nul.out.find(wrong), std::string::npos);
    const runnertest::Printed dashed = runnertest::Run({"-0", "-"}, odd + std::string(1, '\0'));
    EXPECT_EQ(dashed.status, 0) << dashed.err;
    fs::current_path(was);
}

// Followed inside a folder, the link would give petrov the pass earned by ivanov's file. Both odd
// entries count as failures and are not skipped, so the totals are 1 passed and 2 failed, with
// status 1.
TEST_F(RunnerHostileNames, LinksAndOddEntriesInAFolderFailWithTheirReason) {
    const std::string pass = Submission(7) + "check A = 7\n";
    const std::string other = Write("class/ivanov.mpw", pass);
    fs::create_symlink(other, dir_ / "class" / "petrov.mpw");
    fs::create_directory(dir_ / "class" / "folder.mpw");
    const runnertest::Printed p = runnertest::Run({Path("class")});
    EXPECT_EQ(p.status, 1);
    EXPECT_NE(p.out.find("\nFAIL " + Path("class/petrov.mpw") +
                         ": символьная ссылка: в папке проверяются только обычные файлы\n"),
              std::string::npos)
        << p.out;
    EXPECT_NE(p.out.find("\nFAIL " + Path("class/folder.mpw") + ": это папка, а не файл работы\n"),
              std::string::npos);
    EXPECT_TRUE(p.out.ends_with("\n1 passed, 2 failed\n")) << p.out;
    // Named on the command line, a link is followed.
    EXPECT_EQ(runnertest::Run({Path("class/petrov.mpw")}).status, 0);
}

} // namespace
