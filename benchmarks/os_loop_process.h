#pragma once

// Runs the plain sleep loop (bench_os_loop) beside the program and collects its wake-ups.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

// Its output's wake-up times, one a line.
inline std::vector<long long> parseWakes(const std::string& text)
{
    std::vector<long long> times;
    const char* p = text.c_str();
    char* end = nullptr;
    for (long long t = std::strtoll(p, &end, 10); end != p; t = std::strtoll(p, &end, 10)) {
        times.push_back(t);
        p = end;
    }
    return times;
}

} // namespace bench

#ifdef _WIN32

namespace bench {

// Windows: the loop started through the C library's pipe to a command.
class OsLoop {
public:
    OsLoop(const std::string& program, double seconds, int periodMs)
        : pipe_(_popen((program + " " + std::to_string(seconds) + " " + std::to_string(periodMs)).c_str(), "r"))
    {
    }
    ~OsLoop()
    {
        if (pipe_)
            _pclose(pipe_);
    }
    OsLoop(const OsLoop&) = delete;
    OsLoop& operator=(const OsLoop&) = delete;

    // Waits for the loop to end and returns its wake-up times (the monotonic clock, ns).
    std::vector<long long> wakes()
    {
        std::string text;
        // A small buffer: MinGW's GCC 12 fails on a 64 KiB one here (its Windows unwind
        // information for a frame that large and probed).
        char buffer[4096];
        std::size_t n = 0;
        while (pipe_ && (n = std::fread(buffer, 1, sizeof buffer, pipe_)) > 0)
            text.append(buffer, n);
        if (pipe_)
            _pclose(pipe_);
        pipe_ = nullptr;
        return parseWakes(text);
    }

private:
    std::FILE* pipe_;
};

} // namespace bench

#else

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

class OsLoop {
public:
    // Starts `program` for `seconds` with the given period; it runs on its own.
    OsLoop(const std::string& program, double seconds, int periodMs)
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string secondsText = std::to_string(seconds), periodText = std::to_string(periodMs);
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(secondsText.c_str()),
                        const_cast<char*>(periodText.c_str()), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        fd_ = out[0];
    }
    ~OsLoop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0)
            close(fd_);
    }
    OsLoop(const OsLoop&) = delete;
    OsLoop& operator=(const OsLoop&) = delete;

    // Waits for the loop to end and returns its wake-up times (CLOCK_MONOTONIC, ns).
    std::vector<long long> wakes()
    {
        std::string text;
        char buffer[65536];
        ssize_t n = 0;
        while (fd_ >= 0 && (n = read(fd_, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        if (pid_ > 0) {
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        return parseWakes(text);
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
};

} // namespace bench

#endif
