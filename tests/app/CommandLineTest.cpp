#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/CommandLine.h"

namespace crumbleton {
namespace {

CommandLine parse(const std::vector<const char*>& arguments) {
    std::vector<const char*> argv(arguments.size() + 1, "crumbleton");
    std::copy(arguments.begin(), arguments.end(), argv.begin() + 1);
    return CommandLine::parse(static_cast<int>(argv.size()), argv.data());
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override { ::unsetenv("CRUMBLETON_DATA_DIR"); }
    void TearDown() override { ::unsetenv("CRUMBLETON_DATA_DIR"); }
};

TEST_F(CommandLineTest, ReadsEveryOption) {
    const CommandLine options = parse({"--seed", "-42", "--data-dir", "/tmp/data", "--settings-url",
                                       "https://a.test/s.json", "--version", "--help"});
    EXPECT_TRUE(options.error.empty()) << options.error;
    ASSERT_TRUE(options.seed.has_value());
    EXPECT_EQ(*options.seed, -42);
    EXPECT_EQ(options.dataDir, "/tmp/data");
    EXPECT_EQ(options.settingsUrl, "https://a.test/s.json");
    EXPECT_TRUE(options.showVersion);
    EXPECT_TRUE(options.showHelp);
}

TEST_F(CommandLineTest, NothingGivenMeansDefaults) {
    const CommandLine options = parse({});
    EXPECT_TRUE(options.error.empty());
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_TRUE(options.dataDir.empty());
    EXPECT_FALSE(options.showVersion);
}

TEST_F(CommandLineTest, DataFolderComesFromTheEnvironmentUnlessGiven) {
    ::setenv("CRUMBLETON_DATA_DIR", "/from/environment", 1);
    EXPECT_EQ(parse({}).dataDir, "/from/environment");
    EXPECT_EQ(parse({"--data-dir", "/from/option"}).dataDir, "/from/option");
}

TEST_F(CommandLineTest, BadArgumentsAreReported) {
    const std::vector<std::vector<const char*>> cases = {
        {"--seed"},     {"--seed", "seven"}, {"--seed", "7x"},
        {"--data-dir"}, {"--settings-url"},  {"--fullscreen"},
    };
    for (const auto& arguments : cases) {
        const CommandLine options = parse(arguments);
        EXPECT_FALSE(options.error.empty()) << arguments.front();
    }
}

}  // namespace
}  // namespace crumbleton
