#pragma once

// A folder of its own for each test and process, since several builds may run the suite at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace runnertest {

class TempDir : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("microprogram-run-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes a file under the folder and gives its path.
    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = dir_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

// A submission that loads the constant a into RG A and stops: it passes "A = 7" when a is 7.
inline std::string Submission(unsigned a) {
    std::string bits;
    for (int i = 7; i >= 0; --i) {
        bits += ((a >> i) & 1u) != 0 ? '1' : '0';
    }
    return "format microprogram-workbench 1\nconstant A " + bits +
           "\nword 0 0 000001 000 00000000 00000000\nword 1 0 111111 000 00000000 00000000\n";
}

} // namespace runnertest
