#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace testsupport {

// The number of threads of this process, from /proc: a child forked while another thread
// holds a lock (of the allocator, say) can hang, so the kill tests fork only when it is 1.
inline int threadCount() {
    std::ifstream file("/proc/self/status");
    std::stringstream status;
    status << file.rdbuf();
    const std::string text = status.str();
    const std::size_t at = text.find("Threads:");
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 8);
}

// What one round of `forkWriteAndKill` saw.
struct KillRound {
    bool started = false;  // the child reported a completed write before it was killed
    bool killed = false;   // it ended by SIGKILL (not by a crash, an alarm or an exit)
    long reports = 0;      // the bytes the child wrote to its pipe: one per completed write
    int status = 0;        // its wait status
};

// Forks a child that runs `writeForever(pipe)`, which writes one byte to the pipe after each
// completed write (at least after the first) and never returns. Waits up to 5 s for the first
// byte, lets the child go on for a random time below `maxDelayMicroseconds` (from lrand48:
// seed it for a repeatable run), so that it is killed somewhere in one of its next writes,
// kills it with SIGKILL and reaps it.
inline KillRound forkWriteAndKill(const std::function<void(int)>& writeForever,
                                  long maxDelayMicroseconds) {
    KillRound round;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return round;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return round;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        writeForever(pipeFds[1]);
        ::_exit(1);
    }
    ::close(pipeFds[1]);
    pollfd firstWrite{pipeFds[0], POLLIN, 0};
    round.started = ::poll(&firstWrite, 1, 5000) == 1;
    ::usleep(static_cast<useconds_t>(::lrand48() % maxDelayMicroseconds));
    ::kill(child, SIGKILL);
    if (::waitpid(child, &round.status, 0) == child) {
        round.killed = WIFSIGNALED(round.status) && WTERMSIG(round.status) == SIGKILL;
    }
    ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        round.reports += n;
    }
    ::close(pipeFds[0]);
    return round;
}

}  // namespace testsupport
