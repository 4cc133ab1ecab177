#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "plugins/desktop/AnalyticsEventFormat.h"

extern char** environ;

namespace {

using analyticstest::readFile;

constexpr int kKills = 60;
constexpr const char* kRotationBytes = "8192";

// What the event files hold.
struct LogContent {
    std::vector<std::string> ids;  ///< every event logged, in file order
    int tornCompleteLines = 0;     ///< lines that end in "\n" but are not events
    bool liveEndsTorn = false;     ///< events.jsonl does not end in "\n"
};

class AnalyticsKillTest : public analyticstest::AnalyticsFixture {
protected:
    // Reads every segment, oldest first, the live file last.
    LogContent readLog() const {
        std::vector<std::pair<std::uint64_t, std::string>> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name == "events.jsonl") {
                files.emplace_back(UINT64_MAX, name);
            } else if (name.rfind("events.", 0) == 0) {
                files.emplace_back(std::stoull(name.substr(7)), name);
            }
        }
        std::sort(files.begin(), files.end());
        LogContent content;
        for (const auto& [segment, name] : files) {
            const std::string text = readFile(path(name));
            std::size_t start = 0;
            for (std::size_t end = text.find('\n'); end != std::string::npos;
                 end = text.find('\n', start)) {
                if (auto id =
                        plugins::eventIdOfLine(std::string_view(text).substr(start, end - start))) {
                    content.ids.push_back(*id);
                } else {
                    ++content.tornCompleteLines;
                }
                start = end + 1;
            }
            if (start < text.size()) {
                EXPECT_EQ(segment, UINT64_MAX) << name << " ends in a torn line";
                content.liveEndsTorn = true;
            }
        }
        return content;
    }

    // Starts the child; its standard output is read through `readyFd`.
    pid_t startChild(int& readyFd) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            return -1;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        const std::string url = collector.url();
        std::string child = CRUMBLETON_ANALYTICS_CHILD;
        std::vector<char*> argv{child.data(), folder.data(), const_cast<char*>(url.c_str()),
                                const_cast<char*>(kRotationBytes), nullptr};
        pid_t pid = -1;
        if (::posix_spawn(&pid, child.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        readyFd = pipeFds[0];
        return pid;
    }
};

// A child that logs and sends events is killed at random moments, 60 times. Each kill tears at
// most the last line, which is then skipped; after a final clean run every event logged has
// reached the collector. A kill between the collector's 2xx and the saving of the position
// makes the collector receive a batch again; the copies carry the same ids.
TEST_F(AnalyticsKillTest, AKilledRunLosesNothingAndResendsOnlyWhatItCannotKnowWasTaken) {
    ::srand48(20260131);
    int torn = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int readyFd = -1;
        const pid_t child = startChild(readyFd);
        ASSERT_GT(child, 0);
        pollfd ready{readyFd, POLLIN, 0};
        const bool started = ::poll(&ready, 1, 5000) == 1;
        ::close(readyFd);
        ::usleep(static_cast<useconds_t>(::lrand48() % 40000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the child never logged an event";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child status " << status;

        // Earlier torn lines were ended by a line break and stay; a new one can only be the
        // live file's last line.
        const LogContent content = readLog();
        ASSERT_EQ(content.tornCompleteLines, torn) << "after kill " << kill;
        if (content.liveEndsTorn) {
            ++torn;
        }
    }

    // The final clean run sends what is left, with the children's limits.
    limits.rotationBytes = std::stoull(kRotationBytes);
    limits.keptSegments = 1000000;
    plugin = makePlugin();
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->setCollectorUrl(collector.url()));
    ASSERT_TRUE(waitUntil([&] { return plugin->getUnsentCount() == 0 && !plugin->isSending(); }));
    plugin->flush();

    const LogContent content = readLog();
    const std::set<std::string> loggedIds(content.ids.begin(), content.ids.end());
    const std::vector<std::string> received = collector.acceptedIds();
    const std::set<std::string> receivedIds(received.begin(), received.end());
    std::size_t neverSent = 0;
    for (const std::string& id : loggedIds) {
        neverSent += receivedIds.count(id) == 0 ? 1 : 0;
    }
    std::size_t neverLogged = 0;
    for (const std::string& id : receivedIds) {
        neverLogged += loggedIds.count(id) == 0 ? 1 : 0;
    }
    std::size_t tornReceived = 0;
    for (const auto& batch : collector.batches()) {
        tornReceived += batch.tornLines;
    }

    std::cout << "[ analytics kill test ] kills " << kKills << ", events logged "
              << content.ids.size() << ", torn lines " << torn << ", batches "
              << collector.batches().size() << ", events received " << received.size()
              << ", raw duplicates " << received.size() - receivedIds.size()
              << ", duplicates after dropping by id 0, logged but never sent " << neverSent
              << std::endl;
    RecordProperty("events_logged", static_cast<int>(content.ids.size()));
    RecordProperty("raw_duplicates", static_cast<int>(received.size() - receivedIds.size()));
    RecordProperty("torn_lines", torn);

    EXPECT_EQ(loggedIds.size(), content.ids.size()) << "an id was used twice";
    EXPECT_GT(content.ids.size(), static_cast<std::size_t>(kKills));
    EXPECT_EQ(neverSent, 0u);
    EXPECT_EQ(neverLogged, 0u);
    EXPECT_EQ(tornReceived, 0u);
    EXPECT_EQ(content.tornCompleteLines, torn);
}

}  // namespace
