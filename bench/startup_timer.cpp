// Starts a program again and again as a fresh process and times each start up to the line that
// the first-frame probe, preloaded into it, writes:
// `startup_timer PROBE RUNS PROGRAM...` starts the programs in turn, RUNS times each, so that a
// change of the machine's load falls on all of them alike, and prints for each program a line
// with the median, the least and the greatest time in milliseconds. Status 1 when a start
// paints nothing within 20 s.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Milliseconds from the spawn to the probe's line, or a negative value when none came.
double TimeOneStart(char** argv, char** env) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // The programs' own messages would drown the table.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, env);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return -1;
    }
    double elapsed = -1;
    std::string seen;
    pollfd fd{pipeFds[0], POLLIN, 0};
    while (poll(&fd, 1, 20000) > 0) {
        char buffer[256];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find("painted\n") != std::string::npos) {
            elapsed =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            break;
        }
    }
    close(pipeFds[0]);
    if (elapsed < 0) {
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (elapsed < 0) {
        std::fprintf(stderr, "startup_timer: %s: %s %d before its first frame\n", argv[0],
                     WIFSIGNALED(status) ? "killed by signal" : "ended with status",
                     WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
    }
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_timer PROBE RUNS PROGRAM...\n");
        return 2;
    }
    // The child's environment: ours, with the probe preloaded.
    std::string preload = std::string("LD_PRELOAD=") + argv[1];
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string(*e).rfind("LD_PRELOAD=", 0) != 0) {
            env.push_back(*e);
        }
    }
    env.push_back(preload.data());
    env.push_back(nullptr);
    const int runs = std::atoi(argv[2]);
    if (runs < 1) {
        std::fprintf(stderr, "startup_timer: RUNS must be a positive number\n");
        return 2;
    }
    const int programs = argc - 3;
    std::vector<std::vector<double>> times(static_cast<std::size_t>(programs));
    for (int i = 0; i < runs; ++i) {
        for (int p = 0; p < programs; ++p) {
            char* child[] = {argv[3 + p], nullptr};
            const double ms = TimeOneStart(child, env.data());
            if (ms < 0) {
                std::fprintf(stderr, "startup_timer: %s painted no frame\n", argv[3 + p]);
                return 1;
            }
            times[static_cast<std::size_t>(p)].push_back(ms);
        }
    }
    for (std::vector<double>& t : times) {
        std::sort(t.begin(), t.end());
        const std::size_t n = t.size();
        const double median = n % 2 == 1 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
        std::printf("%.2f %.2f %.2f\n", median, t.front(), t.back());
    }
    return 0;
}
