// Waiting for a child process the e2e tests started, and saying how it ended.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace test {

// Waits up to the given time; true with the wait status once it ended.
inline bool WaitFor(pid_t pid, double seconds, int& status) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if (r < 0) return false;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

inline std::string Describe(int status) {
    std::ostringstream s;
    if (WIFEXITED(status))
        s << "exit status " << WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        s << "killed by signal " << WTERMSIG(status);
    else
        s << "wait status " << status;
    return s.str();
}

// A whole file as bytes in a string; empty when it cannot be read.
inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace test
