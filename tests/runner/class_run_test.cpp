// A class's worth of submissions in one run: hundreds of files, some broken, some wrong.
#include "run_main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A submission that loads the constant a into RG A and stops: it passes "A = 7" when a is 7.
std::string Submission(unsigned a) {
    std::string bits;
    for (int i = 7; i >= 0; --i) {
        bits += ((a >> i) & 1u) != 0 ? '1' : '0';
    }
    return "format microprogram-workbench 1\nconstant A " + bits +
           "\nword 0 0 000001 000 00000000 00000000\nword 1 0 111111 000 00000000 00000000\n";
}

class ClassRun : public testing::Test {
protected:
    void SetUp() override {
        // One folder per test and process: several builds may run the suite at once.
        dir_ = fs::temp_directory_path() /
               ("microprogram-run-class-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(int k, const std::string& text) {
        const fs::path path = dir_ / ("student-" + std::to_string(k) + ".mpw");
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    fs::path dir_;
};

TEST_F(ClassRun, HundredsOfFilesEndWithTheRightSummaryAndStatus) {
    constexpr int kFiles = 400;
    std::vector<std::string> args{"--expect", "A = 7", "--expect", "outcome = stopped"};
    int passing = 0;
    int broken = 0;
    for (int k = 0; k < kFiles; ++k) {
        if (k % 37 == 5) {
            args.push_back(Write(k, "format microprogram-workbench 2\n")); // another version
            ++broken;
        } else if (k % 53 == 9) {
            args.push_back((dir_ / ("missing-" + std::to_string(k) + ".mpw")).string());
            ++broken;
        } else {
            const unsigned a = k % 3 == 0 ? 7u : static_cast<unsigned>(k % 256);
            passing += a == 7 ? 1 : 0;
            args.push_back(Write(k, Submission(a)));
        }
    }
    const runnertest::Printed p = runnertest::Run(args);
    EXPECT_EQ(p.status, 1);
    const std::string summary =
        std::to_string(passing) + " passed, " + std::to_string(kFiles - passing) + " failed\n";
    ASSERT_GE(p.out.size(), summary.size());
    EXPECT_EQ(p.out.substr(p.out.size() - summary.size()), summary);
    // Every broken file is named on standard error, one line each, and the rest all ran.
    EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), broken);
    int ran = 0;
    for (std::size_t at = p.out.find("\n  outcome "); at != std::string::npos;
         at = p.out.find("\n  outcome ", at + 1)) {
        ++ran;
    }
    EXPECT_EQ(ran, kFiles - broken);
    // grep ^FAIL names every file that failed, the broken ones too.
    std::set<std::string> named;
    for (std::size_t at = p.out.find("\nFAIL "); at != std::string::npos;
         at = p.out.find("\nFAIL ", at + 1)) {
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

    const std::string wrong = Write(150, Submission(8));
    const runnertest::Printed one = runnertest::Run(args);
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(one.err, "199 passed, 1 failed\n");
    EXPECT_NE(one.out.find("{\"file\":\"" + wrong + "\",\"outcome\":\"stopped\""),
              std::string::npos);
    EXPECT_NE(one.out.find("{\"check\":\"A = 7\",\"ok\":false,\"got\":8}"), std::string::npos);
}

} // namespace
