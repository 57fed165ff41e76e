// A class's worth of submissions in one run: hundreds of files, some broken, some wrong.
#include "run_main.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

using runnertest::Submission;

// The fixture for runs over many numbered submissions. Its Write hides the one of TempDir and
// makes the file name from a number, so writing the same number again puts new text under a path
// already in the argument list.
class ClassRun : public runnertest::TempDir {
protected:
    std::string Write(int k, const std::string& text) {
        return TempDir::Write("student-" + std::to_string(k) + ".mpw", text);
    }
};

TEST_F(ClassRun, HundredsOfFilesEndWithTheRightSummaryAndStatus) {
    constexpr int kFiles = 400;
    std::vector<std::string> args{"--expect", "A = 7", "--expect", "outcome = stopped"};
    int passing = 0;
    int broken = 0;
    for (int k = 0; k < kFiles; ++k) {
        // Of the 400 files, 11 have another version here and 8 are missing in the next branch. No
        // k meets both conditions, so 19 are broken and 381 run.
        if (k % 37 == 5) {
            args.push_back(Write(k, "format microprogram-workbench 2\n")); // another version
            ++broken;
        } else if (k % 53 == 9) {
            // The path is listed but never written, so the runner meets a name with no file behind
            // it.
            args.push_back((dir_ / ("missing-" + std::to_string(k) + ".mpw")).string());
            ++broken;
        } else {
            const unsigned a = k % 3 == 0 ? 7u : static_cast<unsigned>(k % 256);
            // Counted from the value and not from k % 3, because k = 7 and k = 263 also give 7
            // through k % 256. In all 129 files pass and 271 fail, the broken ones among the
            // failures.
            passing += a == 7 ? 1 : 0;
            args.push_back(Write(k, Submission(a)));
        }
    }
    const runnertest::Printed p = runnertest::Run(args);
    EXPECT_EQ(p.status, 1);
    const std::string summary =
        std::to_string(passing) + " passed, " + std::to_string(kFiles - passing) + " failed\n";
    // Without this stop a shorter output would make the unsigned subtraction below wrap round, and
    // substr would throw instead of giving a plain failure.
    ASSERT_GE(p.out.size(), summary.size());
    EXPECT_EQ(p.out.substr(p.out.size() - summary.size()), summary);
    // Every broken file is named on standard error, one line each, and the rest all ran.
    EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), broken);
    int ran = 0;
    // A file that ran has one outcome line in its block, while a broken one has a FAIL line and no
    // outcome. The search goes on from at + 1 so as not to find the same line again.
    for (std::size_t at = p.out.find("\n  outcome "); at != std::string::npos;
         at = p.out.find("\n  outcome ", at + 1)) {
        ++ran;
    }
    EXPECT_EQ(ran, kFiles - broken);
    // grep ^FAIL names every file that failed, the broken ones too.
    std::set<std::string> named;
    for (std::size_t at = p.out.find("\nFAIL "); at != std::string::npos;
         at = p.out.find("\nFAIL ", at + 1)) {
        // Six is the length of "\nFAIL ", newline included. The name runs up to the next colon, so
        // this works while the temporary path holds no colon; the set counts a file once even if
        // several of its checks fail.
        const std::size_t start = at + 6;
        named.insert(p.out.substr(start, p.out.find(':', start) - start));
    }
    EXPECT_EQ(named.size(), static_cast<std::size_t>(kFiles - passing));
}

TEST_F(ClassRun, WithoutBrokenFilesAllPassingGivesZeroAndOneWrongFileGivesOne) {
    std::vector<std::string> args{"--expect", "A = 7", "--json"};
    for (int k = 0; k < 200; ++k) {
        args.push_back(Write(k, Submission(7)));
    }
    const runnertest::Printed ok = runnertest::Run(args);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.err, "200 passed, 0 failed\n");
    EXPECT_EQ(std::count(ok.out.begin(), ok.out.end(), '\n'), 200); // one JSON line per file

    // Replaces the text of number 150 under the same path, so args can be used again as it is and
    // one result out of 200 changes.
    const std::string wrong = Write(150, Submission(8));
    const runnertest::Printed one = runnertest::Run(args);
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(one.err, "199 passed, 1 failed\n");
    EXPECT_NE(one.out.find("{\"file\":\"" + wrong + "\",\"outcome\":\"stopped\""),
              std::string::npos);
    EXPECT_NE(one.out.find("{\"check\":\"A = 7\",\"ok\":false,\"got\":8}"), std::string::npos);
}

} // namespace
