// Reading a file's bytes: regular files only, never waiting on a FIFO, Russian reasons.
#include "file_bytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// mkdtemp replaces the six X in place, so the template must be a writable string of its own; the
// destructor removes the directory with whatever the test left in it.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string name = (fs::temp_directory_path() / "file_bytes_XXXXXX").string();
        path = ::mkdtemp(name.data());
    }
    ~TempDir() { fs::remove_all(path); }
};

// Gives "read" when the result holds no error, so an unexpected success shows up as a plain text
// mismatch.
std::string ReasonOf(const std::string& path) {
    const auto read = wb::ReadFileBytes(path, 100);
    const auto* error = std::get_if<wb::FileReadError>(&read);
    return error == nullptr ? std::string("read") : error->reason;
}

TEST(FileBytes, RegularFileIsReadUpToOneBytePastTheLimit) {
    const TempDir dir;
    const std::string path = (dir.path / "work.mpw").string();
    // The temporary stream is closed at the semicolon, so all 250 bytes are in the file before it
    // is read.
    std::ofstream(path) << std::string(250, 'x');
    const auto small = wb::ReadFileBytes(path, 1000);
    ASSERT_TRUE(std::holds_alternative<std::string>(small));
    EXPECT_EQ(std::get<std::string>(small).size(), 250u);
    // With a limit of 100 the result holds 101 bytes, and that extra byte tells a longer file from
    // one of exactly 100.
    const auto cut = wb::ReadFileBytes(path, 100);
    ASSERT_TRUE(std::holds_alternative<std::string>(cut));
    EXPECT_EQ(std::get<std::string>(cut).size(), 101u);
}

TEST(FileBytes, AnythingButARegularFileIsRefusedWithoutWaiting) {
    const TempDir dir;
    const std::string fifo = (dir.path / "fifo.mpw").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // No writer ever opens the FIFO: a blocking open would hang this test.
    EXPECT_EQ(ReasonOf(fifo), "это не обычный файл (канал, устройство или сокет)");
    EXPECT_EQ(ReasonOf("/dev/null"), "это не обычный файл (канал, устройство или сокет)");
    EXPECT_EQ(ReasonOf(dir.path.string()), "это папка, а не файл");
    EXPECT_EQ(ReasonOf((dir.path / "missing.mpw").string()), "такого файла нет");
    EXPECT_EQ(ReasonOf((dir.path / "missing" / "x.mpw").string()), "такого файла нет");
}

TEST(FileBytes, UnreadableFileNamesTheMissingRight) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    const TempDir dir;
    const std::string path = (dir.path / "closed.mpw").string();
    // Written before the chmod, because mode 0 would refuse this open too. Removing the file
    // afterwards depends on the directory's rights, not on the file's.
    std::ofstream(path) << "x";
    ::chmod(path.c_str(), 0);
    EXPECT_EQ(ReasonOf(path), "нет прав на чтение");
}

} // namespace
