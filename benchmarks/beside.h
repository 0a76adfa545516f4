#pragma once

// Runs another program beside this one (the plain sleep loop, the bare Qt animation) and
// collects what it prints.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

// The sleep loop's wake-up times (the monotonic clock, ns), one a line of its output.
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

// Windows: started through the C library's pipe to a command.
class Beside {
public:
    Beside(const std::string& program, const std::vector<std::string>& arguments)
    {
        std::string command = program;
        for (const std::string& argument : arguments)
            command += " " + argument;
        pipe_ = _popen(command.c_str(), "r");
    }
    ~Beside()
    {
        if (pipe_)
            _pclose(pipe_);
    }
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;

    // Waits for the program to end and returns what it printed.
    std::string output()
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
        return text;
    }

private:
    std::FILE* pipe_ = nullptr;
};

} // namespace bench

#else

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

class Beside {
public:
    // Starts `program` with `arguments`; it runs on its own.
    Beside(const std::string& program, const std::vector<std::string>& arguments)
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        fd_ = out[0];
    }
    ~Beside()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0)
            close(fd_);
    }
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;

    // Waits for the program to end and returns what it printed.
    std::string output()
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
        return text;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
};

} // namespace bench

#endif
