// The installed program as a shell runs it: a real FIFO among the files, the report to a full
// device or to a closed standard output, a list of names on standard input.
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// ReaderGone: a pipe whose reader has closed it before the first line, as | head -0 would.
enum class Output { Pipe, Full, Closed, ReaderGone };

// How the child ended and what it wrote before that. A status of 127 means that execv failed,
// since the child then leaves by _exit(127).
struct Ran {
    bool finished = false; // within the time allowed; else it was killed
    // Stays -1 when a signal ended the program, so it cannot be mistaken for an exit status, which
    // is 0 to 255.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs microprogram-run with args, standard output as asked, input on standard input.
Ran RunProgram(const std::vector<std::string>& args, Output output, const std::string& input = "",
               std::chrono::seconds allowed = std::chrono::seconds(60)) {
    // O_CLOEXEC closes the pipe ends at exec, while the copies dup2 makes stay open. Without it
    // the program would hold the write end of its own standard input and wait forever for the end
    // of it.
    int in[2], out[2], err[2];
    EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(err, O_CLOEXEC), 0);
    // The pointers lead into RUNNER_PROGRAM and args, which outlive the fork; execv takes them as
    // non-const but does not change the strings. The list must end with a null pointer.
    std::vector<char*> argv{const_cast<char*>(RUNNER_PROGRAM)};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    // The child goes straight to exec. If that fails, _exit leaves without running the exit
    // handlers or flushing the buffers copied from the test process.
    if (pid == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // The child is set up alike for Pipe and ReaderGone; the difference is made in the parent,
        // which closes the read end for ReaderGone.
        if (output == Output::Pipe || output == Output::ReaderGone) {
            ::dup2(out[1], STDOUT_FILENO);
        } else if (output == Output::Full) {
            ::dup2(::open("/dev/full", O_WRONLY | O_CLOEXEC), STDOUT_FILENO);
        } else {
            ::close(STDOUT_FILENO);
        }
        ::execv(RUNNER_PROGRAM, argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // Counts the child's outputs not yet read to their end. The parent has closed its own write
    // ends just above; with one left open, the end would not arrive and the loop would run to the
    // deadline.
    int open = 2;
    if (output == Output::ReaderGone) {
        ::close(out[0]);
        // A descriptor of -1 is ignored by poll and passed over by the closing loop at the end.
        out[0] = -1;
        open = 1;
    }
    ::fcntl(in[1], F_SETFL, O_NONBLOCK);
    // Bytes of input already sent. The write end is non-blocking: a blocking write of a long input
    // could stop the parent while the child waits for its own full output pipe to be drained.
    std::size_t written = 0;
    // With nothing to send, closing at once lets the child read end of file and not wait.
    if (input.empty()) {
        ::close(in[1]);
        in[1] = -1;
    }
    Ran ran;
    // A steady clock, so that setting the system time neither shortens nor stretches the wait.
    const auto deadline = std::chrono::steady_clock::now() + allowed;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The remainder is cut to whole milliseconds, so less than one counts as time run out.
        // SIGKILL cannot be caught, hence waitpid below gets its answer and finished comes out
        // false.
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
        ::poll(fds, in[1] >= 0 ? 3 : 2, static_cast<int>(left.count()));
        for (int k = 0; k < 2; ++k) {
            // POLLHUP may come without POLLIN once the writer is gone and the pipe is empty; read
            // then returns 0 and the descriptor is closed. Testing POLLIN alone would spin until
            // the deadline.
            if (fds[k].fd >= 0 && (fds[k].revents & (POLLIN | POLLHUP)) != 0) {
                char buffer[65536];
                const ssize_t got = ::read(fds[k].fd, buffer, sizeof buffer);
                if (got <= 0) {
                    ::close(fds[k].fd);
                    (k == 0 ? out[0] : err[0]) = -1;
                    --open;
                } else {
                    (k == 0 ? ran.out : ran.err).append(buffer, static_cast<std::size_t>(got));
                }
            }
        }
        if (in[1] >= 0 && (fds[2].revents & (POLLOUT | POLLERR)) != 0) {
            const ssize_t put = ::write(in[1], input.data() + written, input.size() - written);
            // A pipe may take just part of the text, so the next write starts where this one
            // ended.
            written += put > 0 ? static_cast<std::size_t>(put) : 0;
            // Closing after the last byte is what tells a program reading a list that the list is
            // complete.
            if (put < 0 || written == input.size()) {
                ::close(in[1]);
                in[1] = -1;
            }
        }
    }
    // Descriptors can still be open here after a timeout, or when the child closed its outputs
    // before taking its whole input.
    for (int fd : {in[1], out[0], err[0]}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ran.finished = WIFEXITED(status);
    // WEXITSTATUS has a meaning only for a normal exit, so WIFEXITED is asked first.
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

using RunnerProcess = runnertest::TempDir;

// Relative to the working directory, which the child inherits: these tests must be started from
// the folder that holds examples/.
constexpr const char* kSum = "examples/sum.mpw";
constexpr const char* kNotRegular = "это не обычный файл (канал, устройство или сокет)";

// Opening a FIFO for reading blocks until a writer comes, and here none does. A program that
// simply opened it would hang, which the 20 second limit turns into a failed test.
TEST_F(RunnerProcess, AFifoAmongTheSubmissionsIsRefusedAndTheRunReturns) {
    const std::string fifo = Path("x.mpw");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Ran ran = RunProgram({"--checks", "examples/sum.checks", fifo, kSum}, Output::Pipe, "",
                               std::chrono::seconds(20));
    ASSERT_TRUE(ran.finished) << "still waiting on the FIFO";
    EXPECT_EQ(ran.status, 1);
    // The reason appears twice, on standard error and in the file's FAIL line, and the good
    // submission after it is still graded.
    EXPECT_EQ(ran.err, fifo + ": " + kNotRegular + "\n");
    EXPECT_TRUE(ran.out.starts_with(fifo + "\nFAIL " + fifo + ": " + kNotRegular + "\n\n"));
    EXPECT_TRUE(ran.out.ends_with("\n\n1 passed, 1 failed\n"));

    // In a folder, and as the checks file.
    const Ran folder = RunProgram({dir_.string()}, Output::Pipe, "", std::chrono::seconds(20));
    ASSERT_TRUE(folder.finished);
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, dir_.string() + "/x.mpw: " + kNotRegular + "\n");
    const Ran checks =
        RunProgram({"--checks", fifo, kSum}, Output::Pipe, "", std::chrono::seconds(20));
    ASSERT_TRUE(checks.finished);
    // Among submissions a FIFO is one failed file and status 1; as the checks file it leaves
    // nothing to grade by, so the status is 2 and no report begins.
    EXPECT_EQ(checks.status, 2);
    EXPECT_EQ(checks.out, "");
    EXPECT_EQ(checks.err, "microprogram-run: " + fifo + ": " + kNotRegular + "\n");
}

TEST_F(RunnerProcess, AReportThatCannotBeWrittenIsStatusTwoWithItsReason) {
    std::vector<std::string> many(300, kSum); // more than one buffer of report
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Output output;
        std::string err;
    } const cases[] = {
        {"text to a full device", {kSum}, Output::Full, "нет места на устройстве"},
        {"JSON to a full device", {"--json", kSum}, Output::Full, "нет места на устройстве"},
        {"a long report to a full device", many, Output::Full, "нет места на устройстве"},
        {"help to a full device", {"--help"}, Output::Full, "нет места на устройстве"},
        {"text to a closed output", {kSum}, Output::Closed, "стандартный вывод закрыт"},
        {"JSON to a closed output", {"--json", kSum}, Output::Closed, "стандартный вывод закрыт"},
        {"version to a closed output", {"--version"}, Output::Closed, "стандартный вывод закрыт"},
    };
    for (const Case& c : cases) {
        const Ran ran = RunProgram(c.args, c.output);
        ASSERT_TRUE(ran.finished) << c.name;
        EXPECT_EQ(ran.status, 2) << c.name;
        // Only the reason: no summary of a report nobody got.
        EXPECT_EQ(ran.err, "microprogram-run: отчёт не записан: " + c.err + "\n") << c.name;
    }
    const Ran written =
        RunProgram({"--json", "--checks", "examples/sum.checks", kSum}, Output::Pipe);
    EXPECT_EQ(written.status, 0);
    // With JSON on standard output the summary goes to standard error. This is the counterpart of
    // the cases above, where the summary must be missing.
    EXPECT_EQ(written.err, "1 passed, 0 failed\n");
}

// | head: the reader goes away. The run says so and ends with status 2, and the reports to files
// are whole.
TEST_F(RunnerProcess, AClosedPipeIsStatusTwoAndTheReportsToFilesAreStillWritten) {
    const std::string csv = Path("class.csv");
    const std::string xml = Path("class.xml");
    // Both formats write to the same two paths, so the second round also replaces the reports of
    // the first.
    for (const bool json : {false, true}) {
        std::vector<std::string> args{"--csv", csv,        "--junit",
                                      xml,     "--checks", "examples/sum.checks"};
        if (json) {
            args.emplace_back("--json");
        }
        for (int k = 0; k < 300; ++k) {
            args.emplace_back(kSum);
        }
        const Ran ran = RunProgram(args, Output::ReaderGone);
        ASSERT_TRUE(ran.finished);
        EXPECT_EQ(ran.status, 2);
        EXPECT_EQ(ran.err, "microprogram-run: отчёт не записан: читающая сторона канала закрыта\n");
        std::ifstream table(csv);
        int rows = 0;
        for (std::string line; std::getline(table, line);) {
            ++rows;
        }
        // One header and 300 rows: the same file named 300 times is graded 300 times, with no
        // merging of duplicates.
        EXPECT_EQ(rows, 301);
        std::ifstream junit(xml);
        const std::string text{std::istreambuf_iterator<char>(junit),
                               std::istreambuf_iterator<char>()};
        EXPECT_NE(text.find("tests=\"300\" failures=\"0\" errors=\"0\""), std::string::npos);
        EXPECT_TRUE(text.ends_with("</testsuites>\n"));
    }
}

// The 2000 good names come before the missing one, so its line on standard error and the count of
// 2000 show that the list was read to its last entry.
TEST_F(RunnerProcess, AListOfNamesOnStandardInput) {
    std::string list;
    for (int k = 0; k < 2000; ++k) {
        list += std::string(kSum) + "\n";
    }
    list += Path("missing.mpw") + "\n";
    const Ran ran = RunProgram({"--files-from", "-", "--json", "--checks", "examples/sum.checks"},
                               Output::Pipe, list);
    ASSERT_TRUE(ran.finished);
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err, Path("missing.mpw") + ": такого файла нет\n2000 passed, 1 failed\n");
}

} // namespace
