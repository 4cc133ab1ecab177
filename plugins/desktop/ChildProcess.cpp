#include "plugins/desktop/ChildProcess.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace plugins {

namespace {

// Closes both ends of a pipe that are still open.
class Pipe {
public:
    bool open(std::string& error) {
        if (::pipe2(_ends, O_CLOEXEC) != 0) {
            error = std::string("cannot make a pipe: ") + std::strerror(errno);
            return false;
        }
        return true;
    }
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    Pipe() = default;
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int readEnd() const { return _ends[0]; }
    int writeEnd() const { return _ends[1]; }
    void closeEnd(int end) {
        if (_ends[end] >= 0) {
            ::close(_ends[end]);
            _ends[end] = -1;
        }
    }

private:
    int _ends[2] = {-1, -1};
};

// The file actions of every child: the three standard streams on /dev/null (standard output
// on `stdoutFd` when given), everything above them closed.
bool prepareFileActions(posix_spawn_file_actions_t& actions, int stdoutFd) {
    bool ok =
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0;
    if (stdoutFd >= 0) {
        ok = ok && posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO) == 0;
    } else {
        ok = ok && posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY,
                                                    0) == 0;
    }
    ok = ok &&
         posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0) == 0;
    // Descriptors made without O_CLOEXEC (by a library, say) must not reach the child either.
    ok = ok && posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) == 0;
    return ok;
}

double millisecondsLeft(std::chrono::steady_clock::time_point deadline) {
    return std::chrono::duration<double, std::milli>(deadline - std::chrono::steady_clock::now())
        .count();
}

// Waits for `pid` until `deadline`; kills it when it is still running then. Returns whether it
// ended by itself, with its wait status in `status`.
bool reapBy(pid_t pid, std::chrono::steady_clock::time_point deadline, int& status) {
    for (;;) {
        const pid_t reaped = ::waitpid(pid, &status, WNOHANG);
        if (reaped == pid) {
            return true;
        }
        if (reaped < 0 && errno != EINTR) {
            return false;
        }
        if (millisecondsLeft(deadline) <= 0.0) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return false;
        }
        ::poll(nullptr, 0, 5);
    }
}

}  // namespace

pid_t ChildProcess::spawn(const std::vector<std::string>& arguments, int stdoutFd,
                          std::string& error) {
    if (arguments.empty() || arguments.front().empty()) {
        error = "no program to start";
        return -1;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        error = "cannot prepare the child's files";
        return -1;
    }
    pid_t pid = -1;
    if (!prepareFileActions(actions, stdoutFd)) {
        error = "cannot prepare the child's files";
    } else {
        const int result =
            ::posix_spawnp(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
        if (result != 0) {
            error = "cannot start " + arguments.front() + ": " + std::strerror(result);
            pid = -1;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool ChildProcess::runForOutput(const std::vector<std::string>& arguments,
                                std::chrono::milliseconds timeout, std::size_t maxBytes,
                                std::string& output, std::string& error) {
    output.clear();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    Pipe pipe;
    if (!pipe.open(error)) {
        return false;
    }
    const pid_t pid = spawn(arguments, pipe.writeEnd(), error);
    pipe.closeEnd(1);
    if (pid < 0) {
        return false;
    }

    bool tooLong = false;
    bool timedOut = false;
    char buffer[512];
    for (;;) {
        const double left = millisecondsLeft(deadline);
        if (left <= 0.0) {
            timedOut = true;
            break;
        }
        pollfd readable{pipe.readEnd(), POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left) + 1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        const ssize_t got = ::read(pipe.readEnd(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;  // end of the output
        }
        if (output.size() + static_cast<std::size_t>(got) > maxBytes) {
            tooLong = true;
            break;
        }
        output.append(buffer, static_cast<std::size_t>(got));
    }
    pipe.closeEnd(0);

    int status = 0;
    // A child that wrote too much or kept its output open past the deadline is not waited for.
    const bool ended =
        reapBy(pid, (tooLong || timedOut) ? std::chrono::steady_clock::now() : deadline, status);
    if (tooLong) {
        error = arguments.front() + " wrote more than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    if (timedOut || !ended) {
        error = arguments.front() + " did not finish in time";
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = arguments.front() + " failed";
        return false;
    }
    return true;
}

}  // namespace plugins
