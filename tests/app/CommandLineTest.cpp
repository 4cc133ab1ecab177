/*
 * Checks how command-line arguments and two environment variables turn into a CommandLine. Each
 * test passes a list of arguments through the local parse helper, which adds the program name, and
 * then inspects the fields of the result. Failure is read from the error string, which is empty
 * after a good parse. The fixture clears both variables around each test, because they are state
 * of the whole process and feed the folder fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/CommandLine.h"

namespace crumbleton {
namespace {

CommandLine parse(const std::vector<const char*>& arguments) {
    // Every slot starts as the program name and the copy overwrites all but slot 0, so two
    // arguments give a count of 3. No null pointer follows the last argument.
    std::vector<const char*> argv(arguments.size() + 1, "crumbleton");
    std::copy(arguments.begin(), arguments.end(), argv.begin() + 1);
    return CommandLine::parse(static_cast<int>(argv.size()), argv.data());
}

class CommandLineTest : public ::testing::Test {
protected:
    // Clearing beforehand keeps a variable set in the developer's shell from filling the folders
    // that NothingGivenMeansDefaults expects to be empty.
    void SetUp() override { clearEnvironment(); }
    void TearDown() override { clearEnvironment(); }
    static void clearEnvironment() {
        ::unsetenv("CRUMBLETON_DATA_DIR");
        ::unsetenv("CRUMBLETON_ASSETS_DIR");
    }
};

TEST_F(CommandLineTest, ReadsEveryOption) {
    const CommandLine options =
        parse({"--seed", "-42", "--data-dir", "/tmp/data", "--settings-url",
               "https://a.test/s.json", "--analytics-url", "http://127.0.0.1:9/c", "--test-ads",
               "--version", "--help", "--assets-dir", "/tmp/assets", "--headless", "--frames", "90",
               "--screenshot", "/tmp/shot.png", "--script", "/tmp/session.txt", "--autoplay"});
    EXPECT_TRUE(options.error.empty()) << options.error;
    // ASSERT stops the test here, since dereferencing an empty optional below would be undefined.
    ASSERT_TRUE(options.seed.has_value());
    // A value may start with a dash: "-42" is taken as the seed, not as an unknown option.
    EXPECT_EQ(*options.seed, -42);
    EXPECT_EQ(options.dataDir, "/tmp/data");
    EXPECT_EQ(options.settingsUrl, "https://a.test/s.json");
    EXPECT_EQ(options.analyticsUrl, "http://127.0.0.1:9/c");
    EXPECT_TRUE(options.testAds);
    EXPECT_TRUE(options.showVersion);
    EXPECT_TRUE(options.showHelp);
    EXPECT_EQ(options.assetsDir, "/tmp/assets");
    EXPECT_TRUE(options.headless);
    ASSERT_TRUE(options.frames.has_value());
    EXPECT_EQ(*options.frames, 90);
    EXPECT_EQ(options.screenshot, "/tmp/shot.png");
    EXPECT_EQ(options.script, "/tmp/session.txt");
    EXPECT_TRUE(options.autoplay);
}

TEST_F(CommandLineTest, AScriptEndsAHeadlessRunWithoutFrames) {
    // Headless with neither frames nor a script is an error, so the script alone satisfies the
    // rule here and frames stays unset.
    const CommandLine options = parse({"--headless", "--script", "session.txt"});
    EXPECT_TRUE(options.error.empty()) << options.error;
    EXPECT_FALSE(options.frames.has_value());
}

TEST_F(CommandLineTest, NothingGivenMeansDefaults) {
    const CommandLine options = parse({});
    EXPECT_TRUE(options.error.empty());
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_TRUE(options.dataDir.empty());
    EXPECT_TRUE(options.assetsDir.empty());
    EXPECT_FALSE(options.showVersion);
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.testAds);
    EXPECT_FALSE(options.frames.has_value());
    EXPECT_TRUE(options.script.empty());
    EXPECT_FALSE(options.autoplay);
}

TEST_F(CommandLineTest, FoldersComeFromTheEnvironmentUnlessGiven) {
    ::setenv("CRUMBLETON_DATA_DIR", "/from/environment", 1);
    ::setenv("CRUMBLETON_ASSETS_DIR", "/assets/from/environment", 1);
    // The variables were set just above, so parse has to read the environment on each call.
    EXPECT_EQ(parse({}).dataDir, "/from/environment");
    EXPECT_EQ(parse({"--data-dir", "/from/option"}).dataDir, "/from/option");
    EXPECT_EQ(parse({}).assetsDir, "/assets/from/environment");
    EXPECT_EQ(parse({"--assets-dir", "/assets/from/option"}).assetsDir, "/assets/from/option");
}

TEST_F(CommandLineTest, BadArgumentsAreReported) {
    const std::vector<std::vector<const char*>> cases = {
        {"--seed"},          {"--seed", "seven"}, {"--seed", "7x"},   {"--data-dir"},
        {"--settings-url"},  {"--analytics-url"}, {"--fullscreen"},   {"--assets-dir"},
        {"--frames"},        {"--frames", "0"},   {"--frames", "-3"}, {"--frames", "2000000"},
        {"--frames", "ten"}, {"--screenshot"},    {"--script"},
        // A headless run must be told when to end; autoplay never ends by itself.
        {"--headless"},      {"--headless", "--autoplay"},
    };
    for (const auto& arguments : cases) {
        const CommandLine options = parse(arguments);
        // The message needs at least one argument per case, because front() on an empty vector is
        // undefined.
        EXPECT_FALSE(options.error.empty()) << arguments.front();
    }
}

}  // namespace
}  // namespace crumbleton
