/*
 * Takes the settings instance through simulated launches against a loopback HTTP server, then
 * tests the expansion of protected blocks directly. A document comes from the default asset, the
 * stored file or a response body, and ends up in the map that getServerSettings() returns. A
 * download counts as successful when the status is 200, the body is a JSON object within the
 * limits and the file can be written; otherwise the earlier settings stay. Tests prepare assets
 * and server replies first, start the download, then compare the `updates` list of event outcomes,
 * the file and the map; restart() shows what the next launch reads.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "SettingsManagerTestSupport.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/network/HttpClient.h"
#include "framework/settings/OJson.h"
#include "framework/settings/SettingsManager.h"

namespace {

using engine::Value;
using engine::ValueMap;
using files_test::LogCapture;
using files_test::readFile;
using files_test::writeFile;
using framework::SettingsManager;
using settingstest::SettingsFixture;

// The differing "source" values let a comparison tell which document the settings came from.
const char* const kDefaultDocument = R"({"source":"default","review_min_rate":4})";
const char* const kFirstDocument = R"({"source":"first","ad":{"banner":true}})";
const char* const kSecondDocument = R"({"source":"second","list":[1,2,3]})";

// The value map parsed from the JSON text `text` (empty when it is not an object).
ValueMap mapOf(const std::string& text) {
    // Expected maps go through the same parser as the settings, so number types agree. A typo in
    // an expected text gives an empty map, not an error.
    const Value parsed = framework::OJson::parseString(text);
    return parsed.getType() == Value::Type::MAP ? parsed.asValueMap() : ValueMap{};
}

class SettingsManagerServerTest : public SettingsFixture {
protected:
    // Downloads `path` of the loopback server into the instance; false on timeout.
    bool downloadPath(const std::string& path) {
        // updateServerSettings only starts the request, so it is handed to the fixture's
        // download() as a callback. Assert the result before checking anything the download should
        // have changed.
        return download(
            [&] { SettingsManager::getInstance()->updateServerSettings(server().url(path)); });
    }
    // The instance's server settings.
    static const ValueMap& serverSettings() {
        // Asks for the instance on each call, so it stays correct after restart(). Do not keep the
        // reference across a restart.
        return SettingsManager::getInstance()->getServerSettings();
    }
};

// --- Launches without a download --------------------------------------------------------------

TEST_F(SettingsManagerServerTest, AFreshInstallReadsTheDefaultDocument) {
    // Write the asset before the instance is first used; an instance that already exists needs
    // restart() to pick it up.
    writeAsset("default_settings.json", kDefaultDocument);
    EXPECT_EQ(serverSettings(), mapOf(kDefaultDocument));
    EXPECT_FALSE(SettingsManager::getInstance()->getServerSettingsUpdated());
    // Reading the default must not store it, since a stored file takes precedence over the asset
    // at the next launch.
    EXPECT_FALSE(std::filesystem::exists(loadedPath()));
}

TEST_F(SettingsManagerServerTest, WithoutAnyDocumentTheServerSettingsStayEmpty) {
    EXPECT_TRUE(serverSettings().empty());
    EXPECT_TRUE(LogCapture::contains("no \"default_settings.json\" found"));
}

TEST_F(SettingsManagerServerTest, AStoredFileThatIsNotAnObjectFallsBackToTheDefaultDocument) {
    writeAsset("default_settings.json", kDefaultDocument);
    // This is valid JSON with an array at the root, so the fallback has to depend on the root's
    // type and not just on a parse error.
    writeFile(loadedPath(), "[\"left by an older build\"]");
    EXPECT_EQ(serverSettings(), mapOf(kDefaultDocument));
    EXPECT_TRUE(LogCapture::contains("is not a JSON object; reading \"default_settings.json\""));
}

// --- Downloads through the HTTP client ---------------------------------------------------------

TEST_F(SettingsManagerServerTest, FirstLaunchDownloadsStoresAndAnnouncesSuccess) {
    writeAsset("default_settings.json", kDefaultDocument);
    server().serve("/settings.json", kFirstDocument);
    // Reading the settings here brings the instance up with the default document, so the later
    // comparison proves that the download replaced the settings of a live instance.
    ASSERT_EQ(serverSettings(), mapOf(kDefaultDocument));

    ASSERT_TRUE(downloadPath("/settings.json"));
    // Comparing the whole list also proves that the event went out exactly once.
    EXPECT_EQ(updates, std::vector<bool>{true});
    EXPECT_TRUE(SettingsManager::getInstance()->getServerSettingsUpdated());
    EXPECT_EQ(readFile(loadedPath()), kFirstDocument) << "stored byte for byte";
    EXPECT_EQ(serverSettings(), mapOf(kFirstDocument));
    EXPECT_EQ(server().hits("/settings.json"), 1);
}

TEST_F(SettingsManagerServerTest, SecondLaunchReadsTheStoredDocumentAndReplacesItOnDownload) {
    writeAsset("default_settings.json", kDefaultDocument);
    server().serve("/settings.json", kFirstDocument);
    ASSERT_TRUE(downloadPath("/settings.json"));

    restart();
    EXPECT_EQ(serverSettings(), mapOf(kFirstDocument)) << "read before any download";
    // The flag tells whether a download has ended in this launch; a document stored earlier does
    // not set it.
    EXPECT_FALSE(SettingsManager::getInstance()->getServerSettingsUpdated());

    server().serve("/settings.json", kSecondDocument);
    ASSERT_TRUE(downloadPath("/settings.json"));
    // `updates` keeps growing across restart(), so the first entry belongs to the previous launch.
    EXPECT_EQ(updates, (std::vector<bool>{true, true}));
    EXPECT_EQ(serverSettings(), mapOf(kSecondDocument));
    restart();
    EXPECT_EQ(serverSettings(), mapOf(kSecondDocument));
}

struct FailureCase {
    // Becomes part of the test's name, so it must be unique in the suite and use characters
    // GoogleTest accepts there.
    const char* name;
    const char* path;  ///< path on the loopback server; "" for a port nobody listens on
    int status;
    std::string body;
    // A fragment of the expected log line. The status fragments stop right after the number
    // because a reason may follow it, as in "failed (code 0: the response body ...".
    const char* logged;
};

// A JSON object of exactly `size` bytes: {"pad":"xxx...x"}.
std::string objectOfSize(std::size_t size) {
    // The frame is 10 bytes, so a size of 1048576 takes 1048566 letters. A size below 10 would
    // wrap the unsigned subtraction.
    const std::string frame = R"({"pad":""})";
    return R"({"pad":")" + std::string(size - frame.size(), 'x') + R"("})";
}

// An object holding `depth` nested arrays.
std::string deeplyNestedObject(int depth) {
    // The object is a level of its own: a depth of 256 gives 257 levels, one more than the limit.
    // The depth must be at least 1, or "a" has no value and the text is not JSON.
    return R"({"a":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// GoogleTest prints the parameter through this operator, so a failure shows the case's name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const FailureCase& c) {
    return out << c.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class SettingsManagerFailedDownload : public SettingsManagerServerTest,
                                      public ::testing::WithParamInterface<FailureCase> {};

// A failed download or an unusable body keeps the stored file and the settings, still ends
// with the event (reporting failure) and sets the updated flag.
TEST_P(SettingsManagerFailedDownload, KeepsTheStoredFileAndReportsFailure) {
    const FailureCase& c = GetParam();
    // A good document is downloaded first so that there is something to lose. The restart then
    // clears the updated flag, so finding it set later is due to the failed download.
    writeAsset("default_settings.json", kDefaultDocument);
    server().serve("/settings.json", kFirstDocument);
    ASSERT_TRUE(downloadPath("/settings.json"));
    restart();
    ASSERT_EQ(serverSettings(), mapOf(kFirstDocument));

    // An empty path selects an unused port. The connection is refused, the case's status and body
    // play no part, and the log reports code 0.
    const std::string url =
        c.path[0] == '\0'
            ? "http://127.0.0.1:" + std::to_string(settingstest::unusedPort()) + "/settings.json"
            : server().url(c.path);
    server().serve("/bad", c.body, c.status);
    ASSERT_TRUE(download([&] { SettingsManager::getInstance()->updateServerSettings(url); }));
    // The leading true comes from the preparing download, the false from the failing one.
    EXPECT_EQ(updates, (std::vector<bool>{true, false}));
    EXPECT_TRUE(SettingsManager::getInstance()->getServerSettingsUpdated());
    EXPECT_EQ(readFile(loadedPath()), kFirstDocument);
    EXPECT_EQ(serverSettings(), mapOf(kFirstDocument));
    EXPECT_TRUE(LogCapture::contains(c.logged)) << c.name;

    // The next launch still runs with the last good document.
    restart();
    EXPECT_EQ(serverSettings(), mapOf(kFirstDocument));
}

// The rows with another status mostly carry a valid object, so the status alone must cause the
// refusal. The rows with status 200 get as far as the body check, except the oversized one, which
// ends as code 0 during the transfer. The zero byte is appended as a character, so the body really
// continues after it; a reader that stopped there would see a complete object and accept it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsManagerFailedDownload,
    ::testing::Values(
        // Only 200 counts: other statuses fail even with a JSON object as body.
        FailureCase{"Created", "/bad", 201, R"({"source":"201"})", "failed (code 201"},
        FailureCase{"NoContent", "/bad", 204, "", "failed (code 204"},
        FailureCase{"PartialContent", "/bad", 206, R"({"source":"206"})", "failed (code 206"},
        FailureCase{"LastSuccessCode", "/bad", 299, R"({"source":"299"})", "failed (code 299"},
        FailureCase{"MovedWithoutLocation", "/bad", 301, R"({"source":"301"})", "failed (code 301"},
        FailureCase{"NotFound", "/bad", 404, R"({"source":"404 page"})", "failed (code 404"},
        FailureCase{"ServerError", "/bad", 500, R"({"source":"500"})", "failed (code 500"},
        FailureCase{"ConnectionRefused", "", 200, "", "failed (code 0"},
        FailureCase{"ArrayBody", "/bad", 200, "[1,2,3]", "not a JSON object; keeping"},
        FailureCase{"TextBody", "/bad", 200, "<html>maintenance</html>",
                    "not a JSON object; keeping"},
        FailureCase{"EmptyBody", "/bad", 200, "", "not a JSON object; keeping"},
        FailureCase{"TruncatedObject", "/bad", 200, R"({"source":"cut)",
                    "not a JSON object; keeping"},
        FailureCase{"ObjectWithZeroByteAndText", "/bad", 200,
                    std::string(R"({"source":"cut"})") + '\0' + "garbage",
                    "not a JSON object; keeping"},
        FailureCase{"ObjectNestedPastTheLimit", "/bad", 200, deeplyNestedObject(256),
                    "not a JSON object; keeping"},
        FailureCase{"ObjectNestedAHundredThousandLevels", "/bad", 200, deeplyNestedObject(100000),
                    "not a JSON object; keeping"},
        FailureCase{"ObjectOneByteOverTheLimit", "/bad", 200,
                    objectOfSize(framework::kServerSettingsMaxBodySize + 1),
                    "failed (code 0: the response body is larger than 1048576 bytes"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SettingsManagerServerTest, ABodyAtTheSizeLimitIsAccepted) {
    // The limit is inclusive: 1048576 bytes pass, and one byte more fails in the
    // ObjectOneByteOverTheLimit case. That case spells the number out in its log text, so changing
    // the constant means changing the text too.
    const std::string document = objectOfSize(framework::kServerSettingsMaxBodySize);
    server().serve("/settings.json", document);
    ASSERT_TRUE(downloadPath("/settings.json"));
    EXPECT_EQ(updates, std::vector<bool>{true});
    EXPECT_EQ(serverSettings(), mapOf(document));
}

// A listener of the event that asks whether the download has ended must hear yes, whatever
// the outcome: the flag is set before the event goes out.
class SettingsManagerEventOrder : public SettingsManagerServerTest,
                                  public ::testing::WithParamInterface<int> {};

TEST_P(SettingsManagerEventOrder, ListenersSeeTheUpdatedFlagAlreadySet) {
    std::vector<bool> flagsSeen;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        framework::kNotificationServerSettingsUpdated, [&flagsSeen](engine::EventCustom*) {
            // The flag has to be read inside the callback; after the download it would be true
            // whichever came first.
            flagsSeen.push_back(SettingsManager::getInstance()->getServerSettingsUpdated());
        });
    server().serve("/settings.json", kFirstDocument, GetParam());
    ASSERT_FALSE(SettingsManager::getInstance()->getServerSettingsUpdated());
    ASSERT_TRUE(downloadPath("/settings.json"));
    // For 404 the event reports false while the flag is still true: the flag means that the
    // download ended, not that it succeeded.
    EXPECT_EQ(updates, std::vector<bool>{GetParam() == 200});
    EXPECT_EQ(flagsSeen, std::vector<bool>{true});
}

INSTANTIATE_TEST_SUITE_P(Statuses, SettingsManagerEventOrder, ::testing::Values(200, 404),
                         [](const auto& testInfo) {
                             return "Status" + std::to_string(testInfo.param);
                         });

// Where "loaded_settings.json" cannot be written. Tests may run as root, where permissions
// do not stop writes, so the faults are made from the file system's structure.
enum class Unwritable { ParentIsAFile, TargetIsADirectory };

struct UnwritableCase {
    const char* name;
    Unwritable fault;
};

std::ostream& operator<<(std::ostream& out, const UnwritableCase& c) {
    return out << c.name;
}

class SettingsManagerUnwritable : public SettingsManagerServerTest,
                                  public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(SettingsManagerUnwritable, KeepsThePreviousSettingsAndLogs) {
    writeAsset("default_settings.json", kDefaultDocument);
    std::string expectedFailure;
    if (GetParam().fault == Unwritable::ParentIsAFile) {
        // With a regular file at "blocker", the folder "blocker/data" cannot be created, so the
        // write fails even for root.
        writeFile(dir / "blocker", "a regular file where a folder should be");
        engine::FileUtils::getInstance()->setWritablePath(dir / "blocker/data");
        expectedFailure = dir / "blocker/data/loaded_settings.json";
    } else {
        // A directory takes the file's own name. The entry inside keeps it from being empty, so a
        // plain remove cannot clear the way for the file.
        std::filesystem::create_directories(loadedPath() + "/inside");
        expectedFailure = loadedPath();
    }
    // A directory in the place of the stored file also must not be taken for a document; the
    // default is still read.
    ASSERT_EQ(serverSettings(), mapOf(kDefaultDocument));

    server().serve("/settings.json", kFirstDocument);
    ASSERT_TRUE(downloadPath("/settings.json"));
    // The reply is a valid object with status 200, yet the event reports failure because the
    // document could not be stored. The settings stay as they were too, so memory never runs ahead
    // of what the next launch will read.
    EXPECT_EQ(updates, std::vector<bool>{false});
    EXPECT_TRUE(SettingsManager::getInstance()->getServerSettingsUpdated());
    EXPECT_EQ(serverSettings(), mapOf(kDefaultDocument));
    EXPECT_TRUE(LogCapture::contains("could not write \"" + expectedFailure + "\""));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsManagerUnwritable,
    ::testing::Values(UnwritableCase{"ParentIsAFile", Unwritable::ParentIsAFile},
                      UnwritableCase{"TargetIsADirectory", Unwritable::TargetIsADirectory}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SettingsManagerServerTest, ADownloadEndingAfterTheInstanceIsGoneIsIgnored) {
    SettingsManager::getInstance()->updateServerSettings(server().url("/hold"));
    // Waits up to about 3 seconds until the server holds the request. Destroying the instance
    // sooner could miss the situation under test, a request already under way.
    for (int i = 0; i < 300 && server().holding() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(server().holding(), 1);
    SettingsManager::destroyInstance();
    server().release();
    // The director is stepped while waiting so that the finished response can be delivered. The
    // count of 0 below proves that the request ended, so the missing event and file are not just a
    // matter of checking too early.
    for (int i = 0; i < 300 && engine::HttpClient::getInstance()->getPendingCount() > 0; ++i) {
        engine::Director::getInstance()->step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 0u);
    EXPECT_TRUE(updates.empty());
    EXPECT_FALSE(std::filesystem::exists(loadedPath()));
}

// --- Protected blocks --------------------------------------------------------------------------

// A protected block holding `payload` (JSON text), encrypted with the instance's key.
std::string block(const std::string& payload) {
    // Returns two members without braces, so callers can join others to them inside one object.
    // The Base64 text needs no JSON escaping. The call uses the live instance, creating it if
    // needed, so an asset written afterwards needs a restart to be read.
    const std::string cipher = SettingsManager::getInstance()->getEncryptedString(payload);
    return R"("protected":true,"protected_data":")" + cipher + "\"";
}

TEST_F(SettingsManagerServerTest, ExpandsProtectedBlocksOfADownloadedDocumentRecursively) {
    // This block sits inside the payload of another one, so it can only be found by walking what
    // the outer block merged.
    const std::string inner = "{" + block(R"({"secret":"deep"})") + R"(,"plain":1})";
    // Payload entries win over their neighbours: "plain" changes from "original" to "replaced". A
    // map whose "protected" is false keeps both markers untouched. Blocks are also found in maps
    // inside vectors, even nested vectors. In "broken" the integer 1 counts as set; decryption
    // fails, the markers go and "other" stays.
    const std::string document =
        "{" + block(R"({"top":"merged","plain":"replaced","nested":)" + inner + "}") +
        R"(,"plain":"original","keep":{"protected":false,"protected_data":"x"},)"
        R"("ads":[{"name":"a",)" +
        block(R"({"id":7})") + R"(},[{)" + block(R"({"id":8})") +
        R"(}]],"broken":{"protected":1,"protected_data":"not base64!","other":2}})";
    server().serve("/protected.json", document);
    ASSERT_TRUE(downloadPath("/protected.json"));
    ASSERT_EQ(updates, std::vector<bool>{true});
    EXPECT_EQ(readFile(loadedPath()), document) << "the file keeps the encrypted form";

    const ValueMap expected =
        mapOf(R"({"top":"merged","plain":"replaced","nested":{"secret":"deep","plain":1},)"
              R"("keep":{"protected":false,"protected_data":"x"},)"
              R"("ads":[{"name":"a","id":7},[{"id":8}]],"broken":{"other":2}})");
    EXPECT_EQ(serverSettings(), expected);
    EXPECT_TRUE(LogCapture::contains("does not decrypt to a JSON object"));

    // The stored document expands the same way on the next launch.
    restart();
    EXPECT_EQ(serverSettings(), expected);
}

TEST_F(SettingsManagerServerTest, ExpandsProtectedBlocksOfTheDefaultDocument) {
    // The instance that encrypts the block is made before the asset exists.
    const std::string document = "{" + block(R"({"review_min_rate":2})") + "}";
    writeAsset("default_settings.json", document);
    restart();
    EXPECT_EQ(serverSettings(), mapOf(R"({"review_min_rate":2})"));
}

// A chain of `depth` containers built by code under the entry "chain" of `root`: vectors of
// one element, the innermost a map holding `innermost`; gives a pointer to that map.
ValueMap* buildChain(ValueMap& root, int depth, const ValueMap& innermost) {
    // The innermost map counts towards the depth: 3 gives two vectors and the map, 1 puts the map
    // directly under "chain". Building in a loop keeps the depth independent of the stack. The
    // pointer holds as long as `root` lives and no container above the map is replaced or resized.
    Value* level = &root["chain"];
    for (int i = 1; i < depth; ++i) {
        level = &level->asValueVector().emplace_back();
    }
    *level = Value(innermost);
    return &level->asValueMap();
}

// Settings built by code may nest deeper than any stack; the walk reaches the bottom (the
// block there loses its markers and, being past the nesting limit, merges nothing) and the
// block at the top still merges.
TEST_F(SettingsManagerServerTest, WalksAChainDeeperThanAnyStack) {
    // Leaving the test destroys both chains as well, so the destructor of Value has to cope with
    // this depth too.
    const int depth = 1000000;
    ValueMap root = mapOf("{" + block(R"({"top":1})") + "}");
    ValueMap* bottom = buildChain(root, depth, mapOf("{" + block(R"({"found":1})") + "}"));
    SettingsManager::getInstance()->decryptValueMap(root);
    // `bottom` was taken before the call and is still valid because decryptValueMap edits the map
    // in place.
    EXPECT_TRUE(bottom->empty());
    EXPECT_EQ(root.count("top"), 1u);
    EXPECT_EQ(root.count("protected"), 0u);

    // The same walk entered through a vector; asValueMap() turns its one empty element into a map.
    engine::ValueVector list(1);
    ValueMap* inList =
        buildChain(list[0].asValueMap(), depth, mapOf("{" + block(R"({"again":2})") + "}"));
    SettingsManager::getInstance()->decryptValueVector(list);
    EXPECT_TRUE(inList->empty());
    EXPECT_TRUE(LogCapture::contains("would nest deeper than 256 levels; nothing merged"));
}

struct NestingCase {
    const char* name;
    int blockDepth;    ///< containers around the map holding the block
    int payloadDepth;  ///< containers nested in the payload, itself included
    bool merged;
};

void PrintTo(const NestingCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsManagerMergeDepth : public SettingsManagerServerTest,
                                  public ::testing::WithParamInterface<NestingCase> {};

// The merge may not make the settings nest deeper than a document may, so that everything
// that walks them (the JSON writer, copies, comparisons) stays within the limit.
TEST_P(SettingsManagerMergeDepth, MergesOnlyWhatKeepsTheSettingsWithinTheNestingLimit) {
    const NestingCase& c = GetParam();
    // The payload's own object is the first level, so payloadDepth - 1 arrays follow: 1 gives
    // {"deep":0}, 3 gives {"deep":[[]]}.
    const std::string payload = R"({"deep":)" +
                                (c.payloadDepth == 1 ? std::string("0")
                                                     : std::string(c.payloadDepth - 1, '[') +
                                                           std::string(c.payloadDepth - 1, ']')) +
                                "}";
    ValueMap root;
    // buildChain adds at least one container, so a block depth of 0 has to use `root` itself.
    ValueMap* holder = c.blockDepth == 0 ? &root : buildChain(root, c.blockDepth, ValueMap{});
    *holder = mapOf("{" + block(payload) + R"(,"plain":1})");
    SettingsManager::getInstance()->decryptValueMap(root);

    EXPECT_EQ(holder->count("deep"), c.merged ? 1u : 0u);
    // The markers go and "plain" stays whether or not the payload was merged.
    EXPECT_EQ(holder->count("protected"), 0u);
    EXPECT_EQ(holder->count("plain"), 1u);
    EXPECT_EQ(LogCapture::contains("would nest deeper than 256 levels; nothing merged"), !c.merged);
    if (c.merged) {
        // A merge that reaches exactly 256 levels must still be accepted by the parser, which
        // applies the same limit to documents.
        EXPECT_EQ(framework::OJson::parseString(framework::OJson::writeToString(Value(root))),
                  Value(root))
            << "the merged settings still write and read back";
    }
}

// A payload merges when blockDepth + payloadDepth is at most 256: 200 + 56 and 255 + 1 just fit,
// while 200 + 57 and 255 + 2 make 257 and are refused. Keep the pairs on both sides of the limit
// if it changes.
INSTANTIATE_TEST_SUITE_P(
    Depths, SettingsManagerMergeDepth,
    ::testing::Values(NestingCase{"AtTheTopAFullDepthPayload", 0, 256, true},
                      NestingCase{"DeepBlockWithAPayloadThatJustFits", 200, 56, true},
                      NestingCase{"DeepBlockWithAPayloadOneLevelTooDeep", 200, 57, false},
                      NestingCase{"BlockAtTheLimitWithAFlatPayload", 255, 1, true},
                      NestingCase{"BlockAtTheLimitWithANestedPayload", 255, 2, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SettingsManagerServerTest, APayloadCannotBringBackTheMarkers) {
    // The payload itself carries both markers. They must be dropped in the merge, or the settings
    // would still look like an unexpanded block; just "v" comes through.
    ValueMap map = mapOf("{" + block(R"({"protected":true,"protected_data":"again","v":1})") + "}");
    SettingsManager::getInstance()->decryptValueMap(map);
    EXPECT_EQ(map, mapOf(R"({"v":1})"));
}

}  // namespace
