// Start-up against Qt's floor: runs the program and the bare window alternately, each
// from process start to its first paint, and compares the medians of the time and of
// the peak resident memory, and of each phase of the start as the probe linked into
// both reports it (startup_probe.cpp).
//
//   bench_startup RUNS PROGRAM BARE_WINDOW
#include "measure.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The phases of a start, each ending when the probe saw it end.
constexpr int Phases = 5;
const char* const PhaseNames[Phases] = {
    "process start (exec, libraries)", "application object (main to QApplication)",
    "before showing (fonts, windows, controls)", "mapping (the windowing system)", "first paint and flush"};

struct Start {
    bool ok = false;
    double ms = 0;     // process start to first paint
    double rssKb = 0;  // peak resident memory
    double cpuMs = 0;  // user and system time, all threads
    double phaseMs[Phases] = {};
};

Start launch(const char* program)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program), nullptr};

    const long long started = bench::nowNs();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed) {
        close(out[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", program, std::strerror(failed));
        return {};
    }

    // The child prints "first_paint_ns: N" and ends; a hung child is stopped after 30 s.
    std::string text;
    char buffer[256];
    pollfd fd{out[0], POLLIN, 0};
    const long long deadline = started + 30'000'000'000LL;
    for (;;) {
        const long long left = (deadline - bench::nowNs()) / 1'000'000;
        if (left <= 0 || poll(&fd, 1, static_cast<int>(left)) <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);

    Start s;
    const auto at = text.find("first_paint_ns: ");
    if (at == std::string::npos) {
        std::fprintf(stderr, "%s did not report its first paint\n", program);
        return s;
    }
    s.ok = true;
    const long long painted = std::atoll(text.c_str() + at + 16);
    s.ms = static_cast<double>(painted - started) / 1e6;
    long long ends[Phases] = {};
    if (const auto phases = text.find("phases_ns: "); phases != std::string::npos) {
        std::sscanf(text.c_str() + phases + 11, "%lld %lld %lld %lld", &ends[0], &ends[1], &ends[2], &ends[3]);
        ends[4] = painted;
        long long from = started;
        for (int i = 0; i < Phases; ++i) {
            s.phaseMs[i] = static_cast<double>(ends[i] - from) / 1e6;
            from = ends[i];
        }
    }
    s.rssKb = static_cast<double>(usage.ru_maxrss);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    s.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs("usage: bench_startup RUNS PROGRAM BARE_WINDOW\n", stderr);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const char* programs[] = {argv[2], argv[3]};

    // One unmeasured start of each, so that both find the libraries in the page cache.
    launch(programs[0]);
    launch(programs[1]);

    std::vector<double> ms[2], rss[2], cpu[2], phases[2][Phases];
    std::printf("start-up, process start to first paint (%d alternating runs each)\n", runs);
    std::printf("  %-4s %12s %12s %12s %12s %12s %12s\n", "run", "program ms", "bare ms", "program MB", "bare MB",
                "program cpu", "bare cpu");
    for (int run = 0; run < runs; ++run) {
        Start s[2];
        // Alternate which goes first, so that neither always follows the other.
        for (int k = 0; k < 2; ++k) {
            const int which = (run % 2) ? 1 - k : k;
            s[which] = launch(programs[which]);
        }
        for (int which = 0; which < 2; ++which)
            if (s[which].ok) {
                ms[which].push_back(s[which].ms);
                rss[which].push_back(s[which].rssKb);
                cpu[which].push_back(s[which].cpuMs);
                for (int i = 0; i < Phases; ++i)
                    phases[which][i].push_back(s[which].phaseMs[i]);
            }
        std::printf("  %-4d %12.1f %12.1f %12.1f %12.1f %12.1f %12.1f\n", run + 1, s[0].ms, s[1].ms, s[0].rssKb / 1024,
                    s[1].rssKb / 1024, s[0].cpuMs, s[1].cpuMs);
    }
    if (ms[0].empty() || ms[1].empty()) {
        std::fputs("start-up could not be measured\n", stderr);
        return 1;
    }
    const double programMs = bench::median(ms[0]), bareMs = bench::median(ms[1]);
    const double programRss = bench::median(rss[0]), bareRss = bench::median(rss[1]);
    const double programCpu = bench::median(cpu[0]), bareCpu = bench::median(cpu[1]);
    std::printf("  %-4s %12.1f %12.1f %12.1f %12.1f %12.1f %12.1f\n", "med", programMs, bareMs, programRss / 1024,
                bareRss / 1024, programCpu, bareCpu);
    std::printf("by phase (medians, ms; the phases' medians need not add up to the whole's)\n");
    std::printf("  %-44s %10s %10s %10s\n", "phase", "program", "bare", "more");
    for (int i = 0; i < Phases; ++i) {
        const double program = bench::median(phases[0][i]), bare = bench::median(phases[1][i]);
        std::printf("  %-44s %10.2f %10.2f %+10.2f\n", PhaseNames[i], program, bare, program - bare);
    }
    std::printf("startup_ms_program: %.1f\n", programMs);
    std::printf("startup_ms_bare: %.1f\n", bareMs);
    std::printf("startup_ratio: %.2f\n", programMs / bareMs);
    std::printf("startup_cpu_ratio: %.2f\n", programCpu / bareCpu);
    std::printf("rss_mb_program: %.1f\n", programRss / 1024);
    std::printf("rss_mb_bare: %.1f\n", bareRss / 1024);
    std::printf("rss_ratio: %.2f\n", programRss / bareRss);
    return 0;
}
