#include "framework/settings/FileCopy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// Runs each test in a fresh temporary directory, which is also the working directory so
// that relative "assets/" paths land inside it.
class CopyFileTest : public testsupport::LogCapture {
protected:
    void SetUp() override {
        LogCapture::SetUp();
        std::string pattern = (fs::temp_directory_path() / "copyfile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        _previousDir = fs::current_path();
        fs::current_path(_dir);
    }

    void TearDown() override {
        fs::current_path(_previousDir);
        std::error_code error;
        fs::remove_all(_dir, error);
        LogCapture::TearDown();
    }

    std::string path(const std::string& name) const { return (_dir / name).string(); }

    static void write(const std::string& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return std::move(content).str();
    }

    // Binary content with zero bytes and every byte value, larger than one stream buffer.
    static std::string binaryContent() {
        std::string bytes;
        for (int i = 0; i < 70000; ++i) {
            bytes += static_cast<char>((i * 7) % 256);
        }
        return bytes;
    }

    fs::path _dir;
    fs::path _previousDir;
};

TEST_F(CopyFileTest, CopiesBinaryContent) {
    const std::string content = binaryContent();
    write(path("source.bin"), content);
    EXPECT_TRUE(framework::copyFile(path("source.bin"), path("copy.bin")));
    EXPECT_EQ(read(path("copy.bin")), content);
    EXPECT_TRUE(lines().empty());
}

TEST_F(CopyFileTest, ReplacesALongerDestination) {
    write(path("source.txt"), "short");
    write(path("copy.txt"), std::string(1000, 'x'));
    EXPECT_TRUE(framework::copyFile(path("source.txt"), path("copy.txt")));
    EXPECT_EQ(read(path("copy.txt")), "short");
}

TEST_F(CopyFileTest, CopiesAnEmptyFile) {
    write(path("empty"), "");
    EXPECT_TRUE(framework::copyFile(path("empty"), path("copy")));
    EXPECT_TRUE(fs::exists(path("copy")));
    EXPECT_EQ(fs::file_size(path("copy")), 0u);
}

TEST_F(CopyFileTest, CopyOntoItselfKeepsTheContent) {
    write(path("same.txt"), "keep me");
    EXPECT_TRUE(framework::copyFile(path("same.txt"), path("./same.txt")));
    EXPECT_EQ(read(path("same.txt")), "keep me");
}

TEST_F(CopyFileTest, CopiesFromPackagedAssets) {
    fs::create_directory(path("assets"));
    const std::string content = binaryContent();
    write(path("assets/default_settings.json"), content);
    EXPECT_TRUE(framework::copyFile("assets/default_settings.json", path("loaded.json")));
    EXPECT_EQ(read(path("loaded.json")), content);
}

TEST_F(CopyFileTest, RefusesToWriteIntoAssets) {
    fs::create_directory(path("assets"));
    write(path("source.txt"), "data");
    EXPECT_FALSE(framework::copyFile(path("source.txt"), "assets/copy.txt"));
    EXPECT_FALSE(fs::exists(path("assets/copy.txt")));
    EXPECT_TRUE(logged("Can not copy to assets dir on Android"));
}

TEST_F(CopyFileTest, FailsAndLogsWhenTheCopyCanNotBeMade) {
    write(path("source.txt"), "data");
    const struct {
        std::string source;
        std::string destination;
    } cases[] = {
        {path("missing.txt"), path("copy.txt")},
        {"assets/missing.txt", path("copy.txt")},
        {path("source.txt"), path("no/such/dir/copy.txt")},
        {"assets/", path("copy.txt")},
        {path(""), path("copy.txt")},
    };
    fs::create_directory(path("assets"));
    for (const auto& c : cases) {
        lines().clear();
        EXPECT_FALSE(framework::copyFile(c.source, c.destination)) << c.source;
        EXPECT_EQ(lines().size(), 1u) << c.source;
    }
    EXPECT_FALSE(fs::exists(path("copy.txt")) && fs::file_size(path("copy.txt")) != 0);
}

}  // namespace
