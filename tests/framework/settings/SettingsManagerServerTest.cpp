#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "SettingsManagerTestSupport.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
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

const char* const kDefaultDocument = R"({"source":"default","review_min_rate":4})";
const char* const kFirstDocument = R"({"source":"first","ad":{"banner":true}})";
const char* const kSecondDocument = R"({"source":"second","list":[1,2,3]})";

// The value map parsed from the JSON text `text` (empty when it is not an object).
ValueMap mapOf(const std::string& text) {
    const Value parsed = framework::OJson::parseString(text);
    return parsed.getType() == Value::Type::MAP ? parsed.asValueMap() : ValueMap{};
}

class SettingsManagerServerTest : public SettingsFixture {
protected:
    // Downloads `path` of the loopback server into the instance; false on timeout.
    bool downloadPath(const std::string& path) {
        return download(
            [&] { SettingsManager::getInstance()->updateServerSettings(server().url(path)); });
    }
    // The instance's server settings.
    static const ValueMap& serverSettings() {
        return SettingsManager::getInstance()->getServerSettings();
    }
};

// --- Launches without a download --------------------------------------------------------------

TEST_F(SettingsManagerServerTest, AFreshInstallReadsTheDefaultDocument) {
    writeAsset("default_settings.json", kDefaultDocument);
    EXPECT_EQ(serverSettings(), mapOf(kDefaultDocument));
    EXPECT_FALSE(SettingsManager::getInstance()->getServerSettingsUpdated());
    EXPECT_FALSE(std::filesystem::exists(loadedPath()));
}

TEST_F(SettingsManagerServerTest, WithoutAnyDocumentTheServerSettingsStayEmpty) {
    EXPECT_TRUE(serverSettings().empty());
    EXPECT_TRUE(LogCapture::contains("no \"default_settings.json\" found"));
}

TEST_F(SettingsManagerServerTest, AStoredFileThatIsNotAnObjectFallsBackToTheDefaultDocument) {
    writeAsset("default_settings.json", kDefaultDocument);
    writeFile(loadedPath(), "[\"left by an older build\"]");
    EXPECT_EQ(serverSettings(), mapOf(kDefaultDocument));
    EXPECT_TRUE(LogCapture::contains("is not a JSON object; reading \"default_settings.json\""));
}

// --- Downloads through the HTTP client ---------------------------------------------------------

TEST_F(SettingsManagerServerTest, FirstLaunchDownloadsStoresAndAnnouncesSuccess) {
    writeAsset("default_settings.json", kDefaultDocument);
    server().serve("/settings.json", kFirstDocument);
    ASSERT_EQ(serverSettings(), mapOf(kDefaultDocument));

    ASSERT_TRUE(downloadPath("/settings.json"));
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
    EXPECT_FALSE(SettingsManager::getInstance()->getServerSettingsUpdated());

    server().serve("/settings.json", kSecondDocument);
    ASSERT_TRUE(downloadPath("/settings.json"));
    EXPECT_EQ(updates, (std::vector<bool>{true, true}));
    EXPECT_EQ(serverSettings(), mapOf(kSecondDocument));
    restart();
    EXPECT_EQ(serverSettings(), mapOf(kSecondDocument));
}

struct FailureCase {
    const char* name;
    const char* path;  ///< path on the loopback server; "" for a port nobody listens on
    int status;
    const char* body;
    const char* logged;
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) {
    return out << c.name;
}

class SettingsManagerFailedDownload : public SettingsManagerServerTest,
                                      public ::testing::WithParamInterface<FailureCase> {};

// A failed download or an unusable body keeps the stored file and the settings, still ends
// with the event (reporting failure) and sets the updated flag.
TEST_P(SettingsManagerFailedDownload, KeepsTheStoredFileAndReportsFailure) {
    const FailureCase& c = GetParam();
    writeAsset("default_settings.json", kDefaultDocument);
    server().serve("/settings.json", kFirstDocument);
    ASSERT_TRUE(downloadPath("/settings.json"));
    restart();
    ASSERT_EQ(serverSettings(), mapOf(kFirstDocument));

    const std::string url =
        c.path[0] == '\0'
            ? "http://127.0.0.1:" + std::to_string(settingstest::unusedPort()) + "/settings.json"
            : server().url(c.path);
    server().serve("/bad", c.body, c.status);
    ASSERT_TRUE(download([&] { SettingsManager::getInstance()->updateServerSettings(url); }));
    EXPECT_EQ(updates, (std::vector<bool>{true, false}));
    EXPECT_TRUE(SettingsManager::getInstance()->getServerSettingsUpdated());
    EXPECT_EQ(readFile(loadedPath()), kFirstDocument);
    EXPECT_EQ(serverSettings(), mapOf(kFirstDocument));
    EXPECT_TRUE(LogCapture::contains(c.logged)) << c.name;

    // The next launch still runs with the last good document.
    restart();
    EXPECT_EQ(serverSettings(), mapOf(kFirstDocument));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsManagerFailedDownload,
    ::testing::Values(
        FailureCase{"NotFound", "/bad", 404, R"({"source":"404 page"})", "failed (code 404"},
        FailureCase{"ServerError", "/bad", 500, "boom", "failed (code 500"},
        FailureCase{"ConnectionRefused", "", 200, "", "failed (code 0"},
        FailureCase{"ArrayBody", "/bad", 200, "[1,2,3]", "not a JSON object; keeping"},
        FailureCase{"TextBody", "/bad", 200, "<html>maintenance</html>",
                    "not a JSON object; keeping"},
        FailureCase{"EmptyBody", "/bad", 200, "", "not a JSON object; keeping"},
        FailureCase{"TruncatedObject", "/bad", 200, R"({"source":"cut)",
                    "not a JSON object; keeping"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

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
        writeFile(dir / "blocker", "a regular file where a folder should be");
        engine::FileUtils::getInstance()->setWritablePath(dir / "blocker/data");
        expectedFailure = dir / "blocker/data/loaded_settings.json";
    } else {
        std::filesystem::create_directories(loadedPath() + "/inside");
        expectedFailure = loadedPath();
    }
    ASSERT_EQ(serverSettings(), mapOf(kDefaultDocument));

    server().serve("/settings.json", kFirstDocument);
    ASSERT_TRUE(downloadPath("/settings.json"));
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
    for (int i = 0; i < 300 && server().holding() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(server().holding(), 1);
    SettingsManager::destroyInstance();
    server().release();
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
    const std::string cipher = SettingsManager::getInstance()->getEncryptedString(payload);
    return R"("protected":true,"protected_data":")" + cipher + "\"";
}

TEST_F(SettingsManagerServerTest, ExpandsProtectedBlocksOfADownloadedDocumentRecursively) {
    const std::string inner = "{" + block(R"({"secret":"deep"})") + R"(,"plain":1})";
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

TEST_F(SettingsManagerServerTest, APayloadCannotBringBackTheMarkers) {
    ValueMap map = mapOf("{" + block(R"({"protected":true,"protected_data":"again","v":1})") + "}");
    SettingsManager::getInstance()->decryptValueMap(map);
    EXPECT_EQ(map, mapOf(R"({"v":1})"));
}

}  // namespace
