/*
 * Exercises the shared UserDefault store and the property list file behind it in the fixture's
 * writable directory. Values set on the store are visible at once but reach the disk only through
 * flush(). Tests therefore set, flush and call reopen() to see what was really saved. Further
 * groups cover changing the store's path, a file that cannot be read, which is moved aside, and a
 * flush that fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "FilesTestSupport.h"
#include "engine/files/PropertyListReader.h"
#include "engine/files/PropertyListWriter.h"
#include "engine/files/UserDefault.h"

namespace {

using engine::UserDefault;
using files_test::FilesFixture;
using files_test::LogCapture;
using files_test::readFile;
using files_test::writeFile;

// Adds the store's path and a pair of helpers that must be kept in step: what fillEveryKind()
// sets, expectEveryKind() looks for.
class UserDefaultTest : public FilesFixture {
protected:
    // The store file in the writable directory.
    std::string storePath() const { return dir / "data/UserDefault.xml"; }

    // Drops the shared store, so that the next use reads the file again.
    static UserDefault* reopen() {
        // Dropping the store does not save it, so changes since the last flush are lost. Callers
        // must go on with the returned pointer, because the old one belongs to the dropped store.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    static void fillEveryKind(UserDefault* store) {
        store->setBoolForKey("setting-music", true);
        store->setIntegerForKey("count", -12);
        store->setFloatForKey("volume", 0.1f);
        store->setDoubleForKey("time", 1735603200.125);
        store->setStringForKey("tableOfRecords", "[{\"s\":1}] & <x>");
        store->setStringForKey("blank", "  ");
    }

    // Each default passed here differs from the stored value, so a key that is missing fails the
    // check instead of passing by chance. The float and double are compared exactly.
    static void expectEveryKind(UserDefault* store) {
        EXPECT_TRUE(store->getBoolForKey("setting-music", false));
        EXPECT_EQ(store->getIntegerForKey("count", 0), -12);
        EXPECT_EQ(store->getFloatForKey("volume", 0.0f), 0.1f);
        EXPECT_EQ(store->getDoubleForKey("time", 0.0), 1735603200.125);
        EXPECT_EQ(store->getStringForKey("tableOfRecords", ""), "[{\"s\":1}] & <x>");
        EXPECT_EQ(store->getStringForKey("blank", "default"), "  ");
    }
};

TEST_F(UserDefaultTest, MissingKeysGiveTheDefaults) {
    auto* store = UserDefault::getInstance();
    EXPECT_TRUE(store->getBoolForKey("absent", true));
    // With no default given, a missing boolean reads as false.
    EXPECT_FALSE(store->getBoolForKey("absent"));
    EXPECT_EQ(store->getIntegerForKey("absent", 7), 7);
    EXPECT_EQ(store->getFloatForKey("absent", 1.5f), 1.5f);
    EXPECT_EQ(store->getDoubleForKey("absent", 2.5), 2.5);
    EXPECT_EQ(store->getStringForKey("absent", "dflt"), "dflt");
    EXPECT_EQ(store->getFilePath(), storePath());
}

TEST_F(UserDefaultTest, ValuesPersistAcrossInstancesAfterFlush) {
    auto* store = UserDefault::getInstance();
    fillEveryKind(store);
    // Looks at the values in memory first; the same check after reopen() then covers the file.
    expectEveryKind(store);
    ASSERT_TRUE(store->flush());

    store = reopen();
    expectEveryKind(store);
    // The file itself must be an ordinary property list dictionary, readable without UserDefault.
    EXPECT_FALSE(engine::PropertyListReader::readValueMap(readFile(storePath()), "store").empty());
}

// "kept" is saved as 1 and then changed to 2 in memory only. After reopening, 1 must be back and
// "lost" must be unknown.
TEST_F(UserDefaultTest, UnflushedChangesAreNotOnDisk) {
    auto* store = UserDefault::getInstance();
    store->setIntegerForKey("kept", 1);
    ASSERT_TRUE(store->flush());
    store->setIntegerForKey("kept", 2);
    store->setIntegerForKey("lost", 3);

    store = reopen();
    EXPECT_EQ(store->getIntegerForKey("kept", 0), 1);
    EXPECT_EQ(store->getIntegerForKey("lost", -1), -1);
}

TEST_F(UserDefaultTest, DeletedKeysStayDeletedAfterFlush) {
    auto* store = UserDefault::getInstance();
    store->setStringForKey("a", "x");
    store->setStringForKey("b", "y");
    ASSERT_TRUE(store->flush());
    store->deleteValueForKey("a");
    // Deleting a key that does not exist has no effect, and the flush that follows still succeeds.
    store->deleteValueForKey("never-set");
    EXPECT_EQ(store->getStringForKey("a", "gone"), "gone");
    ASSERT_TRUE(store->flush());

    store = reopen();
    EXPECT_EQ(store->getStringForKey("a", "gone"), "gone");
    EXPECT_EQ(store->getStringForKey("b", ""), "y");
}

TEST_F(UserDefaultTest, FlushWithoutChangesKeepsTheStoredValues) {
    UserDefault::getInstance()->setIntegerForKey("score", 900);
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    // This store has just been reopened and no key was touched. The flush must report success and
    // must not replace the file with one that lacks the saved values.
    ASSERT_TRUE(reopen()->flush());
    EXPECT_EQ(reopen()->getIntegerForKey("score", 0), 900);
}

// A getter of another type converts the stored value instead of giving the default. A double loses
// its fraction rather than being rounded: 2.75 reads as 2.
TEST_F(UserDefaultTest, OtherKindsAreConverted) {
    auto* store = UserDefault::getInstance();
    store->setStringForKey("number", "42");
    store->setIntegerForKey("flag", 1);
    store->setDoubleForKey("ratio", 2.75);
    EXPECT_EQ(store->getIntegerForKey("number", 0), 42);
    EXPECT_TRUE(store->getBoolForKey("flag", false));
    EXPECT_EQ(store->getIntegerForKey("ratio", 0), 2);
    EXPECT_EQ(store->getStringForKey("flag", ""), "1");
}

TEST_F(UserDefaultTest, SetFilePathSwitchesToAnotherStore) {
    auto* store = UserDefault::getInstance();
    store->setIntegerForKey("where", 1);
    ASSERT_TRUE(store->flush());

    store->setFilePath(dir / "other.xml");
    // The value 1 belongs to the first file, so the new store gives the default. At the end the
    // first store must still hold 1, not the 2 saved in other.xml.
    EXPECT_EQ(store->getIntegerForKey("where", 0), 0);
    store->setIntegerForKey("where", 2);
    ASSERT_TRUE(store->flush());
    EXPECT_FALSE(readFile(dir / "other.xml").empty());

    store->setFilePath("");
    EXPECT_EQ(store->getIntegerForKey("where", 0), 1);
}

TEST_F(UserDefaultTest, RelativeWritablePathIsFixedAgainstTheWorkingDirectory) {
    // The working directory belongs to the whole process, so it is put back before any check is
    // made; the results are kept in local variables until then.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    files->setWritablePath("rel");
    files->setSearchPaths({dir / "assets"});  // must not matter for the store
    // Has to be an absolute path with a closing slash, although "rel" was set without either.
    const std::string writable = files->getWritablePath();
    UserDefault::getInstance()->setIntegerForKey("n", 3);
    const bool flushed = UserDefault::getInstance()->flush();
    const int readBack = reopen()->getIntegerForKey("n", 0);
    std::filesystem::current_path(before);

    EXPECT_EQ(writable, (std::filesystem::path(dir.path()) / "rel/").string());
    EXPECT_TRUE(flushed);
    EXPECT_EQ(readBack, 3);
    // Uses a full path, as the working directory is no longer the test's own.
    EXPECT_FALSE(readFile(dir / "rel/UserDefault.xml").empty());
}

// A store file that does not read as a dictionary.
struct CorruptCase {
    const char* name;
    // A std::string and not a C string, because the content may include zero bytes.
    std::string content;
};

std::ostream& operator<<(std::ostream& out, const CorruptCase& c) {
    return out << c.name;
}

// UserDefaultTest is already a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second test base class.
class CorruptStoreTest : public UserDefaultTest,
                         public ::testing::WithParamInterface<CorruptCase> {};

// The files of the store's folder kept aside as unreadable, by name.
std::vector<std::string> keptAside(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& name : files_test::listDirectory(folder)) {
        if (name.rfind("UserDefault.xml.corrupt-", 0) == 0) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The bad file must be in place before the first getInstance(), which leads to its being read.
// Reading then falls back to defaults, the old content is kept under a new name, and the store can
// be saved as usual afterwards.
TEST_P(CorruptStoreTest, IsMovedAsideLoggedByItsNewNameAndAFreshStoreIsSaved) {
    writeFile(storePath(), GetParam().content);
    LogCapture capture;
    auto* store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("score", -1), -1);
    const std::vector<std::string> aside = keptAside(dir / "data");
    // Guards the use of aside[0] below.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(dir / "data/" + aside[0]), GetParam().content) << "kept byte for byte";
    EXPECT_TRUE(LogCapture::contains("UserDefault: store \"" + storePath() + "\" is unreadable"));
    EXPECT_TRUE(LogCapture::contains(dir / "data/" + aside[0]));

    store->setIntegerForKey("score", 5);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(reopen()->getIntegerForKey("score", -1), 5);

    // A second unreadable store in the same second gets a name of its own.
    writeFile(storePath(), GetParam().content + "again");
    EXPECT_EQ(reopen()->getIntegerForKey("score", -1), -1);
    const std::vector<std::string> both = keptAside(dir / "data");
    ASSERT_EQ(both.size(), 2u);
    // Looks up the first file by its remembered name, since the new one may sort before it. The
    // added "again" makes the contents differ, so an overwritten file would be noticed.
    EXPECT_EQ(readFile(dir / "data/" + aside[0]), GetParam().content) << "the first is untouched";
}

// A store file cut short in the middle of its values.
std::string truncatedStore() {
    engine::ValueMap values = {{"a", engine::Value("some text")}, {"b", engine::Value(12)}};
    const std::string whole = engine::PropertyListWriter::writeToString(values);
    return whole.substr(0, whole.size() / 2 + 10);
}

// The garbage text starts with a zero byte, so its length of 11 is given explicitly; otherwise the
// string would end at once. ArrayRoot is a well-formed property list, but a store must be a
// dictionary, so it is moved aside like the others.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptStoreTest,
    ::testing::Values(CorruptCase{"Truncated", truncatedStore()}, CorruptCase{"EmptyFile", ""},
                      CorruptCase{"Garbage", std::string("\x00\xff garbage\n", 11)},
                      CorruptCase{"ArrayRoot", engine::PropertyListWriter::writeToString(
                                                   engine::ValueVector{engine::Value(1)})}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(UserDefaultTest, FailingFlushLogsAndKeepsTheValuesForALaterFlush) {
    // A directory below a regular file cannot be made or written, whoever runs the test.
    writeFile(dir / "blocker", "file");
    files->setWritablePath(dir / "blocker/data");
    auto* store = UserDefault::getInstance();
    store->setStringForKey("name", "kept");
    LogCapture capture;
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(LogCapture::contains("could not save the store"));
    EXPECT_EQ(store->getStringForKey("name", ""), "kept");
    // The failed attempt must not have replaced or changed the file in the way.
    EXPECT_EQ(readFile(dir / "blocker"), "file");

    ASSERT_TRUE(files->removeFile(dir / "blocker"));
    ASSERT_TRUE(files->createDirectory(dir / "blocker/data"));
    // Nothing was set since the failed flush. The store must therefore still regard "name" as
    // unsaved, or this flush would have nothing to write and the reopened store would not find it.
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(reopen()->getStringForKey("name", ""), "kept");
}

}  // namespace
