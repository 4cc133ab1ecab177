#include "plugins/desktop/UrlLauncher.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PluginsTestSupport.h"
#include "engine/files/FilesTestSupport.h"
#include "support/LogCapture.h"

namespace {

using plugins::UrlLauncher;
using pluginstest::ScopedEnv;

// A fake xdg-open first (and alone) on PATH: each run writes its arguments, each followed by a
// zero byte, to a file of its own in the record folder, and notes there whether it was handed
// the descriptor named by CRB_PROBE_FD. Only shell built-ins, so PATH needs nothing else.
class UrlLauncherTest : public testsupport::LogCapture {
protected:
    void SetUp() override {
        LogCapture::SetUp();
        std::filesystem::create_directories(bin());
        std::filesystem::create_directories(records());
        pluginstest::writeScript(
            bin(), "xdg-open",
            "printf '%s\\0' \"$@\" > \"$CRB_RECORDS/call.$$\"\n"
            "if [ -n \"$CRB_PROBE_FD\" ] && [ -e /proc/self/fd/$CRB_PROBE_FD ]; then\n"
            "  printf leaked > \"$CRB_RECORDS/leak.$$\"\n"
            "fi\n");
    }
    void TearDown() override {
        // Nothing started by a test may outlive it unreaped.
        EXPECT_TRUE(pluginstest::waitUntil([this] { return launcher.reapFinished() == 0; }));
        LogCapture::TearDown();
    }

    std::string bin() const { return temp / "bin/"; }
    std::string records() const { return temp / "records/"; }

    // The argument vectors the fake opener received, one per run.
    std::vector<std::vector<std::string>> recordedCalls() const {
        std::vector<std::vector<std::string>> calls;
        for (const auto& entry : std::filesystem::directory_iterator(records())) {
            if (entry.path().filename().string().rfind("call.", 0) != 0) {
                continue;
            }
            const std::string text = files_test::readFile(entry.path().string());
            std::vector<std::string> arguments;
            std::size_t start = 0;
            for (std::size_t end; (end = text.find('\0', start)) != std::string::npos;
                 start = end + 1) {
                arguments.push_back(text.substr(start, end - start));
            }
            calls.push_back(arguments);
        }
        return calls;
    }
    // Waits until every started opener has ended and been reaped.
    void waitForLaunches() {
        ASSERT_TRUE(pluginstest::waitUntil([this] { return launcher.reapFinished() == 0; }));
    }

    files_test::TempDir temp;
    ScopedEnv records_{"CRB_RECORDS", temp / "records"};
    ScopedEnv path_{"PATH", temp / "bin"};
    UrlLauncher launcher;
};

TEST_F(UrlLauncherTest, EachAllowedAddressArrivesVerbatimAsTheOneArgument) {
    const std::vector<std::string> allowed = {
        "https://crumbleton.example/",
        "http://crumbleton.example/store/apps/details?id=com.example.game&hl=de#reviews",
        "https://crumbleton.example/search?q=candy%20crush%20me",
        "HTTPS://CRUMBLETON.EXAMPLE/Upper",
        "HtTp://crumbleton.example/mixed",
        // Characters a shell would act on must reach the opener untouched.
        "https://crumbleton.example/a;b$(touch${IFS}pwned)`id`'\"|&<>*?",
        "https://crumbleton.example/" + std::string(UrlLauncher::kMaxUrlLength - 27, 'x'),
    };
    for (const std::string& url : allowed) {
        SCOPED_TRACE(url.substr(0, 80));
        std::filesystem::remove_all(records());
        std::filesystem::create_directories(records());
        ASSERT_TRUE(launcher.open(url));
        waitForLaunches();
        EXPECT_EQ(recordedCalls(), (std::vector<std::vector<std::string>>{{url}}));
    }
}

TEST_F(UrlLauncherTest, RefusedAddressesNeverStartTheOpener) {
    const std::vector<std::string> refused = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "market://details?id=com.example.game",
        "-x",
        "--help",
        "https:/one-slash.example/",
        "ftp://crumbleton.example/",
        " https://leading-space.example/",
        "https://crumbleton.example/a b",
        "https://crumbleton.example/\nhttps://second.example/",
        "https://crumbleton.example/\r",
        "https://crumbleton.example/\t",
        std::string("https://crumbleton.example/\0tail", 33),
        "https://crumbleton.example/\x1b[31m",
        "https://crumbleton.example/\x7f",
        "https://crumbleton.example/" + std::string(UrlLauncher::kMaxUrlLength - 26, 'x'),
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url.substr(0, 80));
        EXPECT_FALSE(UrlLauncher::isAllowedUrl(url));
        EXPECT_FALSE(launcher.open(url));
    }
    EXPECT_EQ(launcher.getPendingCount(), 0u);
    EXPECT_TRUE(recordedCalls().empty());
    EXPECT_TRUE(logged("refused to open an address"));
}

TEST_F(UrlLauncherTest, WithoutAnOpenerOnThePathNothingStarts) {
    std::filesystem::remove(bin() + "xdg-open");
    EXPECT_FALSE(launcher.open("https://crumbleton.example/"));
    EXPECT_EQ(launcher.getPendingCount(), 0u);
    EXPECT_TRUE(logged("cannot start xdg-open"));
    EXPECT_TRUE(pluginstest::hasNoChildren());
}

TEST_F(UrlLauncherTest, EndedOpenersAreReapedWithoutBlockingAndLeaveNoZombie) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(launcher.open("https://crumbleton.example/" + std::to_string(i)));
    }
    // The openers end by themselves and stay zombies of this process until reaped.
    const std::vector<pid_t> earlier = pluginstest::childPids();
    ASSERT_FALSE(earlier.empty());
    ASSERT_TRUE(pluginstest::waitUntil([&] {
        return std::all_of(earlier.begin(), earlier.end(),
                           [](pid_t pid) { return pluginstest::processState(pid) == 'Z'; });
    }));
    // The next launch reaps them before it starts its own child.
    ASSERT_TRUE(launcher.open("https://crumbleton.example/later"));
    EXPECT_EQ(launcher.getPendingCount(), 1u);
    for (pid_t pid : earlier) {
        EXPECT_EQ(pluginstest::processState(pid), 0) << pid << " left a zombie";
    }
    waitForLaunches();
    EXPECT_TRUE(pluginstest::hasNoChildren());
    EXPECT_EQ(recordedCalls().size(), 4u);
}

TEST_F(UrlLauncherTest, TheOpenerGetsNoDescriptorOfOurs) {
    // A descriptor opened without close-on-exec, as a library might leave one.
    const int probe = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(probe, 3);
    {
        ScopedEnv probeFd("CRB_PROBE_FD", std::to_string(probe));
        ASSERT_TRUE(launcher.open("https://crumbleton.example/"));
        waitForLaunches();
    }
    ::close(probe);
    ASSERT_EQ(recordedCalls().size(), 1u);
    for (const auto& entry : std::filesystem::directory_iterator(records())) {
        EXPECT_NE(entry.path().filename().string().rfind("leak.", 0), 0u) << "descriptor leaked";
    }
}

}  // namespace
