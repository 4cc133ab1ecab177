#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace plugins {

// Starts helper programs (xdg-open, xdg-user-dir) the safe way: the program is looked up on
// PATH and given an argument vector, never a command line, so nothing in an argument is ever
// read by a shell. The child's standard input and error are /dev/null, its standard output is
// /dev/null or a pipe to us, and every other descriptor of this process is closed in it, so a
// launched browser never holds our files or sockets open.
class ChildProcess {
public:
    // Starts `arguments[0]` (found on PATH) with `arguments` as its argument vector and the
    // standard output on `stdoutFd` (-1: /dev/null). Returns the child's pid, or -1 with
    // `error` set (no such program, no arguments, spawn failure). The caller reaps the child.
    static pid_t spawn(const std::vector<std::string>& arguments, int stdoutFd, std::string& error);

    // Runs `arguments` like `spawn` and collects what it writes to its standard output, at most
    // `maxBytes`, waiting at most `timeout` in all. True when the program ran to its end with
    // exit status 0 within both bounds; otherwise false with `error` set, and a child still
    // running at the deadline is killed. The child is always reaped before this returns.
    static bool runForOutput(const std::vector<std::string>& arguments,
                             std::chrono::milliseconds timeout, std::size_t maxBytes,
                             std::string& output, std::string& error);
};

}  // namespace plugins
