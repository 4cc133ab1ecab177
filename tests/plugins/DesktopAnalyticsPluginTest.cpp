/*
 * Runs the desktop analytics plugin on real files and against a test collector, then compares what
 * is on disk with what arrived. A test logs events, which land in events.jsonl, and may then set a
 * collector URL and wait until nothing is unsent or under way. Assigning a fresh makePlugin() over
 * the same folder plays a restart; the log files and sent.json carry the state from one run to the
 * next. Limits and folder are changed before makePlugin(), and the plugin is let go before a test
 * edits its files.
 */
#include "plugins/desktop/DesktopAnalyticsPlugin.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "engine/plugin/PluginParameter.h"

namespace {

using analyticstest::Answer;
using analyticstest::readFile;
using analyticstest::splitLines;
using analyticstest::writeFile;
using engine::PluginParameter;

class DesktopAnalyticsPluginTest : public analyticstest::AnalyticsFixture {
protected:
    // Logs `count` events named "event_<n>" and asks to dispatch after each, as the manager does.
    void logEvents(int count, int first = 1) {
        // logEvents(2, 3) logs event_3 and event_4. This number is separate from the one that ends
        // the event's id, which the plugin counts itself.
        for (int n = first; n < first + count; ++n) {
            plugin->logEvent("event_" + std::to_string(n), {{"value", std::to_string(n)}});
            plugin->callVoid("dispatch");
        }
    }

    // Logs and sends `count` events to a collector that takes them.
    void logAndSend(int count) {
        // A failed ASSERT here leaves this helper but not the calling test, so callers check the
        // ids that arrived as well.
        ASSERT_TRUE(plugin->setCollectorUrl(collector.url()));
        logEvents(count);
        // Events left by an earlier run count as unsent too, so this waits for them along with the
        // new ones.
        ASSERT_TRUE(
            waitUntil([&] { return plugin->getUnsentCount() == 0 && !plugin->isSending(); }));
    }

    // Reads the live file alone, so ids in rotated segments are missing; use it while the log has
    // not rotated. A line without a readable id yields "torn", which keeps one entry per line.
    std::vector<std::string> storedIds() const {
        std::vector<std::string> ids;
        for (const std::string& line : splitLines(readFile(path("events.jsonl")))) {
            ids.push_back(plugins::eventIdOfLine(line).value_or("torn"));
        }
        return ids;
    }
};

TEST_F(DesktopAnalyticsPluginTest, WritesEveryEventAsOneJsonLineAtOnce) {
    plugin = makePlugin();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getName(), "PluginGAnalytics");
    plugin->startSession("UA-12345-6");
    plugin->logEvent("screen_main", {{"is_screen", "true"}});
    plugin->logEvent("rate_5", {{"category", "application"}, {"label", "stars"}, {"value", "5"}});

    // On disk before any flush or frame.
    const std::vector<std::string> lines = splitLines(readFile(path("events.jsonl")));
    // Must stop the test on a mismatch: the loop below indexes `expected`, which has two entries,
    // by line number.
    ASSERT_EQ(lines.size(), 2u);
    const std::regex sessionId("[0-9a-f]{32}");
    EXPECT_TRUE(std::regex_match(plugin->getSessionId(), sessionId));
    const std::vector<std::pair<std::string, std::map<std::string, std::string>>> expected{
        {"screen_main", {{"is_screen", "true"}}},
        {"rate_5", {{"category", "application"}, {"label", "stars"}, {"value", "5"}}}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        rapidjson::Document document;
        document.Parse(lines[i].c_str());
        ASSERT_TRUE(document.IsObject()) << lines[i];
        // Event numbers start at 1 in each session, so the second line's id ends in "-2".
        EXPECT_EQ(std::string(document["id"].GetString()),
                  plugin->getSessionId() + "-" + std::to_string(i + 1));
        EXPECT_TRUE(std::regex_match(document["time"].GetString(),
                                     std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
        EXPECT_EQ(std::string(document["session"].GetString()), plugin->getSessionId());
        EXPECT_EQ(std::string(document["tracking_id"].GetString()), "UA-12345-6");
        EXPECT_EQ(std::string(document["name"].GetString()), expected[i].first);
        std::map<std::string, std::string> params;
        for (const auto& member : document["params"].GetObject()) {
            // Parameter values are stored as JSON strings, numbers included: the 5 of "rate_5"
            // comes back as "5".
            params[member.name.GetString()] = member.value.GetString();
        }
        EXPECT_EQ(params, expected[i].second);
    }
    // Without a collector nothing is sent and nothing is dropped.
    plugin->callVoid("dispatch");
    EXPECT_FALSE(plugin->isSending());
    EXPECT_EQ(plugin->getDroppedCount(), 0u);
}

TEST_F(DesktopAnalyticsPluginTest, TwoRunsNeverShareAnEventId) {
    plugin = makePlugin();
    logEvents(3);
    const std::string firstSession = plugin->getSessionId();
    plugin = makePlugin();
    logEvents(3);
    EXPECT_NE(plugin->getSessionId(), firstSession);
    const std::vector<std::string> ids = storedIds();
    EXPECT_EQ(ids.size(), 6u);
    // Both runs number their events 1 to 3, so the session part alone keeps the ids apart; a
    // reused session would leave 3 in the set.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 6u);
}

TEST_F(DesktopAnalyticsPluginTest, RefusesCollectorUrlsThatAreNotHttpOrHttps) {
    plugin = makePlugin();
    // A valid URL goes in first, so that each refusal below can be seen to leave it in place.
    ASSERT_TRUE(plugin->setCollectorUrl("https://collector.example/events"));
    for (const char* url :
         {"ftp://collector.example/", "file:///etc/passwd", "http://", "https:///path",
          "javascript:alert(1)", "collector.example", "http://a b/", "http://a\n/"}) {
        EXPECT_FALSE(plugin->setCollectorUrl(url)) << url;
        EXPECT_EQ(plugin->getCollectorUrl(), "https://collector.example/events") << url;
    }
    EXPECT_TRUE(logged("refusing the collector URL \"ftp://collector.example/\""));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(plugin->setCollectorUrl("HTTP://127.0.0.1:1/x"));
    EXPECT_TRUE(plugin->setCollectorUrl(""));
    EXPECT_EQ(plugin->getCollectorUrl(), "");
}

TEST_F(DesktopAnalyticsPluginTest, AnUnknownMethodIsLoggedAndIgnored) {
    plugin = makePlugin();
    plugin->callVoid("setUserId", {PluginParameter::string("x")});
    EXPECT_TRUE(logged("Plugin PluginGAnalytics: no method \"setUserId\""));
}

TEST_F(DesktopAnalyticsPluginTest, AFolderThatCannotBeMadeGivesNoPlugin) {
    // A regular file stands where the parent folder would have to be, so creating the folder
    // fails.
    writeFile(root + "/file", "x");
    folder = root + "/file/analytics";
    EXPECT_EQ(makePlugin(), nullptr);
    EXPECT_TRUE(logged("no analytics"));
}

TEST_F(DesktopAnalyticsPluginTest, SendsATornLastLineNeverAndGoesOnAfterIt) {
    plugin = makePlugin();
    logEvents(2);
    const std::vector<std::string> before = storedIds();
    plugin = nullptr;
    // What a kill in the middle of a write leaves.
    std::ofstream(path("events.jsonl"), std::ios::binary | std::ios::app)
        << R"({"id":"torn-1","ti)";

    plugin = makePlugin();
    EXPECT_TRUE(logged("the last line of events.jsonl is torn"));
    // The file now holds two whole lines and a fragment; the fragment is not counted.
    EXPECT_EQ(plugin->getUnsentCount(), 2u);
    // Sends the two old events and a new one, which must start on a line of its own rather than
    // run on from the fragment.
    logAndSend(1);

    std::vector<std::string> expected = before;
    expected.push_back(plugin->getSessionId() + "-1");
    EXPECT_EQ(collector.acceptedIds(), expected);
    EXPECT_TRUE(logged("skipping a torn line"));
    for (const auto& batch : collector.batches()) {
        EXPECT_EQ(batch.tornLines, 0u);
    }
}

// The name is more than a label: whether it contains "Position" decides if the test expects
// sent.json to be moved aside.
struct CorruptPositionCase {
    const char* name;
    std::string content;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw content.
void PrintTo(const CorruptPositionCase& value, std::ostream* out) {
    *out << value.name;
}

class AnalyticsCorruptPositionTest : public DesktopAnalyticsPluginTest,
                                     public ::testing::WithParamInterface<CorruptPositionCase> {};

// A sent position that cannot be trusted restarts sending from the oldest event on disk:
// everything arrives again (a collector drops the copies by id), nothing is lost.
TEST_P(AnalyticsCorruptPositionTest, RestartsFromTheOldestEventOnDisk) {
    // Small enough that six events fill more than one segment, so the restart has to go back to an
    // earlier file and not just to the start of the live one.
    limits.rotationBytes = 600;
    plugin = makePlugin();
    logAndSend(6);
    const std::vector<std::string> sent = collector.acceptedIds();
    ASSERT_EQ(sent.size(), 6u);
    ASSERT_GT(plugin->getSentPosition().segment, 1u) << "the events should span segments";
    plugin = nullptr;
    writeFile(path("sent.json"), GetParam().content);

    plugin = makePlugin();
    EXPECT_EQ(plugin->getSentPosition(), (plugins::AnalyticsLogPosition{1, 0}));
    // No collector is set on this new plugin yet, so the count is taken before anything is sent
    // again.
    EXPECT_EQ(plugin->getUnsentCount(), 6u);
    EXPECT_TRUE(logged("sending restarts from the oldest event on disk"));
    const bool movedAside =
        std::any_of(std::filesystem::directory_iterator(folder),
                    std::filesystem::directory_iterator(), [](const auto& entry) {
                        // The name goes on after this prefix, so the folder is searched; rfind
                        // from 0 matches at the start only.
                        return entry.path().filename().string().rfind("sent.json.corrupt-", 0) == 0;
                    });
    // A readable position that names no line start is replaced, not moved aside.
    EXPECT_EQ(movedAside, logged("moved aside"));
    // "PositionPastTheEnd" contains the word, so no moved file is expected; "Torn" does not, so
    // one is.
    EXPECT_EQ(movedAside, std::string(GetParam().name).find("Position") == std::string::npos);

    ASSERT_TRUE(plugin->setCollectorUrl(collector.url()));
    ASSERT_TRUE(waitUntil([&] { return plugin->getUnsentCount() == 0 && !plugin->isSending(); }));
    // Six ids sent twice make twelve, in the same order both times; the test collector keeps the
    // copies.
    std::vector<std::string> twice = sent;
    twice.insert(twice.end(), sent.begin(), sent.end());
    EXPECT_EQ(collector.acceptedIds(), twice);
}

// The first six contents cannot be read as a position. The last two can, but offset 7 falls inside
// the first event's line and segment 99 lies far beyond what six events fill.
INSTANTIATE_TEST_SUITE_P(
    Files, AnalyticsCorruptPositionTest,
    ::testing::Values(
        CorruptPositionCase{"Garbage", "\x01\x02 not json"}, CorruptPositionCase{"Empty", ""},
        CorruptPositionCase{"Torn", R"({"segment":2,"off)"},
        CorruptPositionCase{"MissingOffset", R"({"segment":2,"unreported_dropped":0})"},
        CorruptPositionCase{"NegativeOffset",
                            R"({"segment":2,"offset":-5,"unreported_dropped":0})"},
        CorruptPositionCase{"SegmentZero", R"({"segment":0,"offset":0,"unreported_dropped":0})"},
        CorruptPositionCase{"PositionInsideALine",
                            R"({"segment":1,"offset":7,"unreported_dropped":0})"},
        CorruptPositionCase{"PositionPastTheEnd",
                            R"({"segment":99,"offset":0,"unreported_dropped":0})"}),
    [](const ::testing::TestParamInfo<CorruptPositionCase>& param) { return param.param.name; });

}  // namespace
