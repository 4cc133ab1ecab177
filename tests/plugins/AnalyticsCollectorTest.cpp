#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "engine/network/HttpClient.h"
#include "engine/plugin/PluginParameter.h"
#include "plugins/desktop/DesktopAnalyticsPlugin.h"
#include "tests/support/UnusedPort.h"

namespace {

using analyticstest::Answer;
using analyticstest::readFile;
using analyticstest::ReceivedBatch;

class AnalyticsCollectorTest : public analyticstest::AnalyticsFixture {
protected:
    void logEvents(int count) {
        for (int n = 0; n < count; ++n) {
            plugin->logEvent("event_" + std::to_string(logged_ + n),
                             {{"value", std::to_string(n)}});
            plugin->callVoid("dispatch");
        }
        logged_ += count;
    }

    bool waitUntilAllSent() {
        return waitUntil([&] { return plugin->getUnsentCount() == 0 && !plugin->isSending(); });
    }

    // The ids the plugin wrote, in order, across every segment.
    std::vector<std::string> storedIds() const {
        std::vector<std::string> ids;
        plugins::AnalyticsEventLog log(folder, limits.rotationBytes, 1000);
        if (log.open()) {
            log.forEachLine({1, 0},
                            [&](std::string_view line, const plugins::AnalyticsLogPosition&) {
                                if (auto id = plugins::eventIdOfLine(line)) {
                                    ids.push_back(*id);
                                }
                                return true;
                            });
        }
        return ids;
    }

    int logged_ = 0;
};

struct FaultCase {
    const char* name;
    Answer fault;
};

void PrintTo(const FaultCase& value, std::ostream* out) {
    *out << value.name;
}

class AnalyticsFaultTest : public AnalyticsCollectorTest,
                           public ::testing::WithParamInterface<FaultCase> {};

// After each failure the plugin waits 2 s, 4 s, 8 s of game time before it tries again, sends
// nothing meanwhile (dispatch included), and once the collector takes the batch every event
// has arrived exactly once.
TEST_P(AnalyticsFaultTest, BacksOffDoublingThenRecoversWithEveryEventOnce) {
    const Answer fault = GetParam().fault;
    collector.script({fault, fault, fault});
    plugin = makePlugin();
    ASSERT_TRUE(plugin->setCollectorUrl(collector.url()));
    logEvents(5);
    ASSERT_TRUE(plugin->isSending());

    for (const float wait : {2.0f, 4.0f, 8.0f}) {
        ASSERT_TRUE(waitForAnswer());
        EXPECT_TRUE(plugin->isBackingOff());
        step(wait - 0.5f);
        logEvents(1);  // the manager's dispatch after the event
        EXPECT_FALSE(plugin->isSending()) << "sent before the wait of " << wait << " s ended";
        step(0.5f);
        EXPECT_TRUE(plugin->isSending()) << "no retry after " << wait << " s";
    }
    ASSERT_TRUE(waitUntilAllSent());

    EXPECT_TRUE(logged("the collector did not take"));
    EXPECT_FALSE(plugin->isBackingOff());
    const std::vector<ReceivedBatch> batches = collector.batches();
    ASSERT_EQ(batches.size(), 4u);
    // The retries carry the same batch, from the same first event.
    for (const ReceivedBatch& batch : batches) {
        EXPECT_EQ(batch.ids.front(), batches.front().ids.front());
        EXPECT_EQ(batch.contentType, "application/x-ndjson");
        EXPECT_EQ(batch.batchId, batch.ids.front() + ".." + batch.ids.back());
    }
    EXPECT_EQ(collector.acceptedIds(), storedIds());
    EXPECT_EQ(collector.acceptedIds().size(), 8u);
    // (A silent server still holds the abandoned request when the retry comes.)
    if (fault != Answer::Stall) {
        EXPECT_EQ(collector.maxInFlight(), 1);
    }
    // The position on disk is past the last event.
    const std::string saved = readFile(path("sent.json"));
    EXPECT_NE(saved.find("\"offset\":" +
                         std::to_string(std::filesystem::file_size(path("events.jsonl")))),
              std::string::npos)
        << saved;
}

INSTANTIATE_TEST_SUITE_P(Faults, AnalyticsFaultTest,
                         ::testing::Values(FaultCase{"ServerError", Answer::ServerError},
                                           FaultCase{"TimeoutOfASilentServer", Answer::Stall},
                                           FaultCase{"ConnectionCut", Answer::Cut}),
                         [](const ::testing::TestParamInfo<FaultCase>& param) {
                             return param.param.name;
                         });

TEST_F(AnalyticsCollectorTest, TheWaitStopsGrowingAtItsMaximum) {
    limits.maxBackOffSeconds = 5.0f;
    collector.script({Answer::ServerError, Answer::ServerError, Answer::ServerError});
    plugin = makePlugin();
    ASSERT_TRUE(plugin->setCollectorUrl(collector.url()));
    logEvents(1);
    for (const float wait : {2.0f, 4.0f, 5.0f}) {
        ASSERT_TRUE(waitForAnswer());
        step(wait - 0.5f);
        EXPECT_FALSE(plugin->isSending()) << wait;
        step(0.5f);
        EXPECT_TRUE(plugin->isSending()) << wait;
    }
    ASSERT_TRUE(waitUntilAllSent());
}

// A slow collector and many events: batches of at most 100 events and of the byte bound, one
// request at a time, every event once and in order.
TEST_F(AnalyticsCollectorTest, SendsBoundedBatchesOneAtATimeToASlowCollector) {
    limits.batchBytes = 4000;
    limits.requestTimeout = std::chrono::milliseconds(2000);
    collector.script(std::vector<Answer>(100, Answer::Slow));
    collector.slowDelay = std::chrono::milliseconds(20);
    plugin = makePlugin();
    ASSERT_TRUE(plugin->setCollectorUrl(collector.url()));
    logEvents(250);
    ASSERT_TRUE(waitUntilAllSent());

    const std::vector<ReceivedBatch> batches = collector.batches();
    ASSERT_GT(batches.size(), 3u);
    for (const ReceivedBatch& batch : batches) {
        EXPECT_LE(batch.ids.size(), limits.batchEvents);
        EXPECT_LE(batch.bytes, limits.batchBytes);
    }
    EXPECT_EQ(collector.maxInFlight(), 1);
    EXPECT_EQ(collector.acceptedIds(), storedIds());
    EXPECT_EQ(storedIds().size(), 250u);
}

TEST_F(AnalyticsCollectorTest, BatchesHoldAtMostTheEventLimit) {
    plugin = makePlugin();
    logEvents(230);  // no collector yet: all wait
    ASSERT_TRUE(plugin->setCollectorUrl(collector.url()));
    ASSERT_TRUE(waitUntilAllSent());
    std::vector<std::size_t> sizes;
    for (const ReceivedBatch& batch : collector.batches()) {
        sizes.push_back(batch.ids.size());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{100, 100, 30}));
}

// With the collector down, the backlog holds at most its limit; newer events are dropped,
// counted, logged and reported with the next batch, and the count is kept on disk until then.
TEST_F(AnalyticsCollectorTest, DropsEventsPastTheBacklogAndReportsTheCount) {
    limits.maxUnsentEvents = 5;
    collector.script({Answer::ServerError});
    plugin = makePlugin();
    ASSERT_TRUE(plugin->setCollectorUrl(collector.url()));
    logEvents(8);
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(plugin->getUnsentCount(), 5u);
    EXPECT_EQ(plugin->getDroppedCount(), 3u);
    EXPECT_TRUE(logged("the backlog of unsent events is full"));
    plugin->flush();  // sends at once, although a wait runs
    ASSERT_TRUE(waitUntilAllSent());

    // The first batch left with the first event, before anything was dropped.
    const std::vector<ReceivedBatch> batches = collector.batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].dropped, "");
    EXPECT_EQ(batches[0].ids.size(), 1u);
    EXPECT_EQ(batches[1].dropped, "3");
    EXPECT_EQ(batches[1].ids.size(), 5u);
    EXPECT_EQ(plugin->getUnreportedDroppedCount(), 0u);
    EXPECT_NE(readFile(path("sent.json")).find("\"unreported_dropped\":0"), std::string::npos);
    EXPECT_TRUE(logged("reported 3 dropped events"));

    // Room again: new events are taken and the next batch reports nothing.
    logEvents(1);
    ASSERT_TRUE(waitUntilAllSent());
    EXPECT_EQ(collector.batches().back().dropped, "");
    EXPECT_EQ(plugin->getDroppedCount(), 3u);
}

TEST_F(AnalyticsCollectorTest, KeepsTheUnreportedDropCountAcrossRuns) {
    limits.maxUnsentEvents = 2;
    plugin = makePlugin();
    ASSERT_TRUE(plugin->setCollectorUrl(
        "http://127.0.0.1:" + std::to_string(testsupport::unusedPort()) + "/"));
    logEvents(4);
    ASSERT_TRUE(waitForAnswer());
    plugin->flush();
    plugin = nullptr;
    engine::HttpClient::destroyInstance();

    plugin = makePlugin();
    EXPECT_EQ(plugin->getUnreportedDroppedCount(), 2u);
    ASSERT_TRUE(plugin->setCollectorUrl(collector.url()));
    ASSERT_TRUE(waitUntilAllSent());
    ASSERT_EQ(collector.batches().size(), 1u);
    EXPECT_EQ(collector.batches()[0].dropped, "2");
    EXPECT_EQ(collector.batches()[0].ids.size(), 2u);
}

TEST_F(AnalyticsCollectorTest, SendsOnTheDispatchTimer) {
    plugin = makePlugin();
    ASSERT_TRUE(plugin->setCollectorUrl(collector.url()));
    plugin->callVoid("setDispatchInterval", {engine::PluginParameter::integer(60)});
    plugin->logEvent("screen_main", {{"is_screen", "true"}});  // no dispatch
    step(59.5f);
    EXPECT_FALSE(plugin->isSending());
    step(0.5f);
    EXPECT_TRUE(plugin->isSending());
    ASSERT_TRUE(waitUntilAllSent());

    plugin->callVoid("setDispatchInterval", {engine::PluginParameter::integer(0)});
    plugin->logEvent("screen_rules", {{"is_screen", "true"}});
    step(120.0f);
    EXPECT_FALSE(plugin->isSending());
    EXPECT_EQ(plugin->getUnsentCount(), 1u);
}

// Events left by an earlier run go first, and across rotations the sent position stays true:
// a third run sends nothing again.
TEST_F(AnalyticsCollectorTest, SendsWhatAnEarlierRunLeftFirstAcrossRotations) {
    limits.rotationBytes = 700;
    limits.keptSegments = 1;
    plugin = makePlugin();
    ASSERT_TRUE(plugin->setCollectorUrl(collector.url()));
    logEvents(3);
    ASSERT_TRUE(waitUntilAllSent());
    collector.script({Answer::ServerError});
    logEvents(12);
    ASSERT_TRUE(waitForAnswer());
    ASSERT_EQ(plugin->getUnsentCount(), 12u);
    const std::vector<std::string> firstRun = storedIds();
    plugin = nullptr;
    engine::HttpClient::destroyInstance();

    plugin = makePlugin();
    EXPECT_EQ(plugin->getUnsentCount(), 12u);
    ASSERT_TRUE(plugin->setCollectorUrl(collector.url()));
    logEvents(2);
    ASSERT_TRUE(waitUntilAllSent());
    const std::vector<std::string> accepted = collector.acceptedIds();
    ASSERT_EQ(accepted.size(), 17u);
    EXPECT_TRUE(std::equal(firstRun.begin(), firstRun.end(), accepted.begin()));
    EXPECT_EQ(std::set<std::string>(accepted.begin(), accepted.end()).size(), 17u);
    plugin = nullptr;

    // Rotation removed what was sent, beyond the one segment kept.
    plugin = makePlugin();
    EXPECT_EQ(plugin->getUnsentCount(), 0u);
    ASSERT_TRUE(plugin->setCollectorUrl(collector.url()));
    logEvents(1);
    ASSERT_TRUE(waitUntilAllSent());
    EXPECT_EQ(collector.acceptedIds().size(), 18u);
    EXPECT_FALSE(std::filesystem::exists(path("events.1.jsonl")));
}

TEST_F(AnalyticsCollectorTest, FlushSendsWhatWaitsBeforeItReturns) {
    plugin = makePlugin();
    ASSERT_TRUE(plugin->setCollectorUrl(collector.url()));
    collector.script({Answer::ServerError});
    logEvents(3);
    ASSERT_TRUE(waitForAnswer());
    ASSERT_TRUE(plugin->isBackingOff());
    // No frame advances the clock: flush sends despite the wait, and returns with the answer.
    plugin->flush();
    EXPECT_FALSE(plugin->isSending());
    EXPECT_EQ(plugin->getUnsentCount(), 0u);
    EXPECT_EQ(collector.acceptedIds().size(), 3u);
}

TEST_F(AnalyticsCollectorTest, FlushGivesUpAtItsDeadline) {
    limits.flushDeadline = std::chrono::milliseconds(200);
    limits.requestTimeout = std::chrono::milliseconds(5000);
    collector.stallDelay = std::chrono::milliseconds(1500);
    collector.script({Answer::Stall});
    plugin = makePlugin();
    ASSERT_TRUE(plugin->setCollectorUrl(collector.url()));
    plugin->logEvent("screen_main", {});
    plugin->flush();
    EXPECT_TRUE(logged("did not answer within 200 ms at exit"));
    EXPECT_EQ(plugin->getUnsentCount(), 1u);
}

}  // namespace
