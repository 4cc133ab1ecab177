/*
 * Checks that a write through FileUtils is all or nothing: success leaves the new content with no
 * stray entry beside it, while failure leaves the old content, no temporary file and a log line.
 * The plain tests cover success, and AtomicWriteFaultTest runs one body over a table of FaultCase
 * rows. That body prepares a folder, bends the target or the environment to the fault, records the
 * listing, writes, then compares. It sets up and reads back with plain streams, so FileUtils does
 * not vouch for itself there.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "FilesTestSupport.h"
#include "engine/files/FileUtils.h"

namespace {

using files_test::FilesFixture;
using files_test::listDirectory;
using files_test::LogCapture;
using files_test::readFile;
using files_test::writeFile;

// The mask drops the file type and keeps the permission bits. A failed stat gives 0, which matches
// none of the modes expected below, so a missing file fails the comparison.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

TEST_F(FilesFixture, WriteCreatesTheFileWithNothingElseLeft) {
    ASSERT_TRUE(files->writeStringToFile("hello", dir / "out.txt"));
    EXPECT_EQ(readFile(dir / "out.txt"), "hello");
    EXPECT_EQ(modeOf(dir / "out.txt"), 0644u);
    // The exact listing also requires that the fixture's setWritablePath(dir / "data") has not
    // created "data" by itself.
    EXPECT_EQ(listDirectory(dir.path()), std::vector<std::string>{"out.txt"});
}

TEST_F(FilesFixture, WriteReplacesTheContentAndKeepsTheMode) {
    // The old text is longer than "new", so a write that failed to drop the old tail would show up
    // in the comparison.
    writeFile(dir / "out.txt", "a much longer old content");
    ASSERT_EQ(::chmod((dir / "out.txt").c_str(), 0600), 0);
    ASSERT_TRUE(files->writeStringToFile("new", dir / "out.txt"));
    EXPECT_EQ(readFile(dir / "out.txt"), "new");
    EXPECT_EQ(modeOf(dir / "out.txt"), 0600u);
    EXPECT_EQ(listDirectory(dir.path()), std::vector<std::string>{"out.txt"});
}

TEST_F(FilesFixture, WritesBytesWithZerosAndEmptyContent) {
    // Zeros at the start, middle and end catch code that treats the bytes as a C string.
    const std::vector<unsigned char> data = {0, 1, 0, 255, 0};
    ASSERT_TRUE(files->writeDataToFile(data, dir / "bin.dat"));
    EXPECT_EQ(files->getDataFromFile(dir / "bin.dat"), data);

    ASSERT_TRUE(files->writeStringToFile("", dir / "bin.dat"));
    // The size must be 0, not the -1 that getFileSize gives for a missing file.
    EXPECT_EQ(files->getFileSize(dir / "bin.dat"), 0);
}

TEST_F(FilesFixture, WritesARelativePathInTheWorkingDirectory) {
    const std::string before = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.path());
    const bool written = files->writeStringToFile("here", "rel.txt");
    // The working directory belongs to the whole process, so it is restored before the ASSERT,
    // which would leave the test at once on failure.
    std::filesystem::current_path(before);
    ASSERT_TRUE(written);
    EXPECT_EQ(readFile(dir / "rel.txt"), "here");
}

// The ways a write can fail; each must leave what was there before.
enum class Fault {
    ReadOnlyDirectory,
    FileSizeLimit,
    TargetIsADirectory,
    ParentIsAFile,
    MissingParent,
    NoFileName,
};

struct FaultCase {
    const char* name;
    Fault fault;
    const char* logged;  ///< part of the log line naming the failed step
};

// Lets GoogleTest print a failing case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const FaultCase& c) {
    return out << c.name;
}

class AtomicWriteFaultTest : public FilesFixture, public ::testing::WithParamInterface<FaultCase> {
protected:
    // Whether a new file can still be made in `folder` (true for root despite the mode).
    static bool canCreateIn(const std::string& folder) {
        const std::string probe = folder + "/probe";
        // O_EXCL makes the call succeed only if it creates the file itself. The probe is unlinked
        // again so that it does not show up in the listing taken later.
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            return false;
        }
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }
};

TEST_P(AtomicWriteFaultTest, FailureKeepsTheOldContentAndLeavesNoTemporary) {
    const std::string folder = dir / "box";
    std::string target = folder + "/store.txt";
    const std::string content(4096, 'n');
    writeFile(target, "old");

    bool written = true;
    switch (GetParam().fault) {
        case Fault::ReadOnlyDirectory:
            // The mode goes back to 0755 right after the write, because TempDir's destructor adds
            // permissions only on the top directory and could not empty a read-only "box".
            ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
            if (canCreateIn(folder)) {
                GTEST_SKIP() << "a read-only mode does not stop this user (root); other "
                                "cases cover the failure paths";
            }
            break;
        case Fault::TargetIsADirectory:
            target = folder + "/taken";
            // The file inside makes the target a non-empty directory and gives the test something
            // to find intact afterwards.
            writeFile(target + "/inside.txt", "old");
            break;
        case Fault::ParentIsAFile:
            target = folder + "/store.txt/child.txt";
            break;
        case Fault::MissingParent:
            target = folder + "/absent/child.txt";
            break;
        case Fault::NoFileName:
            target = folder + "/";
            break;
        case Fault::FileSizeLimit:
            break;
    }
    // Taken after the switch, so that entries made by the setup, such as "taken", count as already
    // there.
    const auto before = listDirectory(folder);
    LogCapture capture;
    // Only this fault needs the limit: 1024 of the 4096 bytes fit, so the failure comes while
    // writing, after the file was opened.
    written = GetParam().fault == Fault::FileSizeLimit
                  ? files_test::writeUnderFileSizeLimit(
                        1024, [&] { return files->writeStringToFile(content, target); })
                  : files->writeStringToFile(content, target);
    ::chmod(folder.c_str(), 0755);

    EXPECT_FALSE(written);
    EXPECT_TRUE(LogCapture::contains(GetParam().logged)) << "the failure must be logged";
    EXPECT_EQ(readFile(folder + "/store.txt"), "old");
    EXPECT_EQ(listDirectory(folder), before) << "a temporary file was left behind";
    // The listing above covers only the top level of "box", so the content of "taken" needs its
    // own check.
    if (GetParam().fault == Fault::TargetIsADirectory) {
        EXPECT_EQ(readFile(target + "/inside.txt"), "old");
    }
}

// The third value ties each fault to the step that must report it. The last argument turns the
// name into the test's suffix, so names must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Faults, AtomicWriteFaultTest,
    ::testing::Values(
        FaultCase{"ReadOnlyDirectory", Fault::ReadOnlyDirectory, "cannot create a temporary file"},
        FaultCase{"FileSizeLimit", Fault::FileSizeLimit, "writing failed"},
        FaultCase{"TargetIsADirectory", Fault::TargetIsADirectory, "renaming failed"},
        FaultCase{"ParentIsAFile", Fault::ParentIsAFile, "cannot create a temporary file"},
        FaultCase{"MissingParent", Fault::MissingParent, "cannot create a temporary file"},
        FaultCase{"NoFileName", Fault::NoFileName, "not a file name"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
