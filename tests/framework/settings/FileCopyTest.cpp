/*
 * Checks framework::copyFile on real files: the bytes that arrive, the boolean result and the
 * captured log lines. Tests lay out their input with write(), run the copy, then inspect the
 * outcome with read(), the filesystem and the inherited lines() and logged(). The fixture must
 * enter its directory before a test body runs and leave it again before deleting it. The
 * parameterized half sends one failure per CopyFault value through a single body, which prepares
 * the fault, copies, and then expects the old destination and its folder to be unchanged.
 */
#include "framework/settings/FileCopy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files/FilesTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// Runs each test in a fresh temporary directory, which is also the working directory so
// that relative "assets/" paths land inside it.
class CopyFileTest : public testsupport::LogCapture {
protected:
    void SetUp() override {
        LogCapture::SetUp();
        // mkdtemp replaces the XXXXXX in place, so the pattern has to be a mutable string and
        // names the real directory only after the call.
        std::string pattern = (fs::temp_directory_path() / "copyfile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        // Saved before the switch, because TearDown has to return to it.
        _previousDir = fs::current_path();
        fs::current_path(_dir);
    }

    void TearDown() override {
        // Leave the directory before removing it; otherwise the process would be left with a
        // working directory that no longer exists, and the next SetUp could not query it.
        fs::current_path(_previousDir);
        // The error_code overload reports a failed cleanup through this variable instead of
        // throwing out of TearDown.
        std::error_code error;
        fs::remove_all(_dir, error);
        LogCapture::TearDown();
    }

    std::string path(const std::string& name) const { return (_dir / name).string(); }

    static void write(const std::string& file, const std::string& bytes) {
        // Opening truncates an older file, and the stream closes on return, so the complete
        // content is in the file before a test calls copyFile.
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream content;
        // A missing file and an empty one both come back as an empty string, so a test that cares
        // about the difference must also ask the filesystem.
        content << in.rdbuf();
        return std::move(content).str();
    }

    // Binary content with zero bytes and every byte value, larger than one stream buffer.
    static std::string binaryContent() {
        std::string bytes;
        for (int i = 0; i < 70000; ++i) {
            // 7 and 256 share no factor, so the values run through all 256 bytes before repeating:
            // 0, 7, 14, ... and at i = 37, 259 % 256 = 3.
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
    // A successful copy must stay silent in the log.
    EXPECT_TRUE(lines().empty());
}

TEST_F(CopyFileTest, ReplacesALongerDestination) {
    write(path("source.txt"), "short");
    // The old content is far longer than the 5 new bytes, so a copy that only overwrote the start
    // would leave a tail of x characters and fail the comparison.
    write(path("copy.txt"), std::string(1000, 'x'));
    EXPECT_TRUE(framework::copyFile(path("source.txt"), path("copy.txt")));
    EXPECT_EQ(read(path("copy.txt")), "short");
}

TEST_F(CopyFileTest, CopiesAnEmptyFile) {
    write(path("empty"), "");
    EXPECT_TRUE(framework::copyFile(path("empty"), path("copy")));
    // Existence and size are checked directly because read() would return an empty string for a
    // missing copy too.
    EXPECT_TRUE(fs::exists(path("copy")));
    EXPECT_EQ(fs::file_size(path("copy")), 0u);
}

TEST_F(CopyFileTest, CopyOntoItselfKeepsTheContent) {
    write(path("same.txt"), "keep me");
    // The extra "./" makes the two path strings differ while they name the same file, so comparing
    // strings is not enough to notice it. Truncating the destination before reading the source
    // would lose the content.
    EXPECT_TRUE(framework::copyFile(path("same.txt"), path("./same.txt")));
    EXPECT_EQ(read(path("same.txt")), "keep me");
}

TEST_F(CopyFileTest, CopiesFromPackagedAssets) {
    fs::create_directory(path("assets"));
    const std::string content = binaryContent();
    write(path("assets/default_settings.json"), content);
    // The source stays relative and is found through the working directory set in SetUp, while the
    // destination is absolute.
    EXPECT_TRUE(framework::copyFile("assets/default_settings.json", path("loaded.json")));
    EXPECT_EQ(read(path("loaded.json")), content);
}

TEST_F(CopyFileTest, RefusesToWriteIntoAssets) {
    fs::create_directory(path("assets"));
    write(path("source.txt"), "data");
    // The assets directory exists at this point, so the failure comes from the refusal and not
    // from a missing folder.
    EXPECT_FALSE(framework::copyFile(path("source.txt"), "assets/copy.txt"));
    EXPECT_FALSE(fs::exists(path("assets/copy.txt")));
    EXPECT_TRUE(logged("Can not copy to assets dir on Android"));
}

TEST_F(CopyFileTest, FailsAndLogsWhenTheCopyCanNotBeMade) {
    write(path("source.txt"), "data");
    // In order: a missing file, a missing asset, a destination in a folder that does not exist,
    // the assets directory itself as source, and the test directory as source, since path("")
    // yields the directory with a trailing slash.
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
    // Needed so that "assets/" names a real directory instead of being one more missing path.
    fs::create_directory(path("assets"));
    for (const auto& c : cases) {
        // Cleared for each case so that the count of one below belongs to this copy alone.
        lines().clear();
        EXPECT_FALSE(framework::copyFile(c.source, c.destination)) << c.source;
        EXPECT_EQ(lines().size(), 1u) << c.source;
    }
    // Tolerates an empty copy.txt and fails only if one of the failed copies left bytes in it.
    EXPECT_FALSE(fs::exists(path("copy.txt")) && fs::file_size(path("copy.txt")) != 0);
}

TEST_F(CopyFileTest, ReplacesTheDestinationAsAWholeInsteadOfRewritingIt) {
    // A second name of the old destination keeps the old content only when the copy lands in
    // a new file that takes the destination's name; rewriting the file in place would change
    // both names, and a power loss midway would leave a torn or empty destination.
    fs::create_directory(path("assets"));
    write(path("source.txt"), "new content");
    // Both sources hold the same text, so the loop can use the same expectations for a plain file
    // and for a packaged asset.
    write(path("assets/packaged.txt"), "new content");
    for (const std::string& source : {path("source.txt"), std::string("assets/packaged.txt")}) {
        SCOPED_TRACE(source);
        std::error_code error;
        // The second pass finds both names left by the first. The old link must go because
        // create_hard_link fails on an existing name; on the first pass there is nothing to
        // remove.
        fs::remove(path("copy.txt"), error);
        fs::remove(path("old-name.txt"), error);
        write(path("copy.txt"), "old content");
        fs::create_hard_link(path("copy.txt"), path("old-name.txt"));

        EXPECT_TRUE(framework::copyFile(source, path("copy.txt")));
        EXPECT_EQ(read(path("copy.txt")), "new content");
        EXPECT_EQ(read(path("old-name.txt")), "old content");
    }
    std::vector<std::string> names;
    // The iteration does not descend into subdirectories, so packaged.txt is not listed, but a
    // temporary beside the destination would be.
    for (const auto& entry : fs::directory_iterator(_dir)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"assets", "copy.txt", "old-name.txt", "source.txt"}))
        << "a temporary file was left behind";
}

// The ways a copy can fail after its source was found; each must keep the old destination.
enum class CopyFault {
    MissingSource,
    SourceIsADirectory,
    SourceReadFails,
    FileSizeLimit,
    ReadOnlyFolder,
};

struct CopyFaultCase {
    const char* name;
    CopyFault fault;
};

// GoogleTest prints the parameter through this operator, so messages show the case name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const CopyFaultCase& c) {
    return out << c.name;
}

class CopyFileFaultTest : public CopyFileTest,
                          public ::testing::WithParamInterface<CopyFaultCase> {};

TEST_P(CopyFileFaultTest, KeepsTheOldDestinationAndLeavesNoTemporary) {
    // The destination gets its own folder, with the source outside it, so the final listing can
    // hold nothing but copy.txt and a leftover temporary.
    const std::string folder = path("box");
    const std::string destination = folder + "/copy.txt";
    fs::create_directory(folder);
    write(destination, "old");
    std::string source = path("source.bin");
    // 4096 bytes are four times the 1024-byte limit used for FileSizeLimit, so that copy can not
    // fit.
    write(source, std::string(4096, 'n'));

    switch (GetParam().fault) {
        case CopyFault::MissingSource:
            source = path("missing.bin");
            break;
        case CopyFault::SourceIsADirectory:
            source = folder;
            break;
        case CopyFault::SourceReadFails:
            // Opens as a regular file, but reading it from the start fails (the page at
            // address 0 is not mapped).
            source = "/proc/self/mem";
            break;
        case CopyFault::ReadOnlyFolder: {
            // Mode 0555 blocks creating new names in the folder, while copy.txt itself stays
            // writable. Only a copy that needs a new file there fails, as this case expects.
            ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
            const std::string probe = folder + "/probe";
            // Permission bits may not bind a privileged user, so the test tries to create a file
            // itself. O_EXCL makes success mean that a new file was really created.
            const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            // The skip returns from the test at once, so the probe is removed and the mode
            // restored first.
            if (fd >= 0) {
                ::close(fd);
                ::unlink(probe.c_str());
                ::chmod(folder.c_str(), 0755);
                GTEST_SKIP() << "a read-only mode does not stop this user (root); the other "
                                "cases cover the failure paths";
            }
            break;
        }
        // Nothing to prepare: this fault is applied around the copy call itself.
        case CopyFault::FileSizeLimit:
            break;
    }
    lines().clear();
    bool copied = true;
    // Only the size-limit case runs the copy as a callback inside the helper; the others call it
    // directly. The folder mode is restored right afterwards, before any check, so TearDown can
    // delete the folder's content.
    copied = GetParam().fault == CopyFault::FileSizeLimit
                 ? files_test::writeUnderFileSizeLimit(
                       1024, [&] { return framework::copyFile(source, destination); })
                 : framework::copyFile(source, destination);
    ::chmod(folder.c_str(), 0755);

    EXPECT_FALSE(copied);
    EXPECT_EQ(lines().size(), 1u) << "a failure is logged once";
    EXPECT_EQ(read(destination), "old");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"copy.txt"})) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CopyFileFaultTest,
    ::testing::Values(CopyFaultCase{"MissingSource", CopyFault::MissingSource},
                      CopyFaultCase{"SourceIsADirectory", CopyFault::SourceIsADirectory},
                      CopyFaultCase{"SourceReadFails", CopyFault::SourceReadFails},
                      CopyFaultCase{"FileSizeLimit", CopyFault::FileSizeLimit},
                      CopyFaultCase{"ReadOnlyFolder", CopyFault::ReadOnlyFolder}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
