// The disk cache: stores, lookups, eviction at creation and its index file on disk.

#include "framework/settings/DiskCache.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FilesTestSupport.h"
#include "engine/files/PropertyListWriter.h"
#include "framework/settings/Md5.h"
#include "framework/settings/TimeUtils.h"

// The file-system calls that make a replaced file durable, recorded while a FileSyncRecorder
// lives. The test binary's own fsync and rename stand in for the C library's (they take
// precedence over it) and pass every call on to it.
namespace filesync {

// One intercepted call, in the order it was made. For an fsync `to` stays empty.
struct Event {
    std::string call;  ///< "fsync" or "rename"
    std::string path;  ///< the flushed file or folder, or the renamed file
    std::string to;    ///< the new name of a renamed file
};

std::vector<Event>* recording = nullptr;

// The path the descriptor `fd` is open on.
std::string pathOf(int fd) {
    char link[PATH_MAX] = {};
    const std::string fdPath = "/proc/self/fd/" + std::to_string(fd);
    // readlink writes no terminating zero, so the string is built from the returned length. A
    // descriptor that cannot be resolved becomes "?", which keeps the event in the list without
    // matching a real path.
    const ssize_t length = ::readlink(fdPath.c_str(), link, sizeof(link) - 1);
    return length < 0 ? "?" : std::string(link, static_cast<std::size_t>(length));
}

}  // namespace filesync

// C linkage keeps the symbol name unmangled; otherwise this would be a separate C++ function and
// callers would still reach the C library.
extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    // RTLD_NEXT looks for the next definition after this one. Calling fsync by name here would
    // recurse without end. The static keeps the lookup to the first call.
    static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    // Recorded before the real call runs, so the list shows what was attempted and in which order,
    // not whether it succeeded.
    if (filesync::recording != nullptr) {
        filesync::recording->push_back({"fsync", filesync::pathOf(fd), ""});
    }
    return real(fd);
}

// The noexcept matches the way glibc declares rename in C++.
extern "C" int rename(const char* from, const char* to) noexcept {
    using Rename = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    if (filesync::recording != nullptr) {
        filesync::recording->push_back({"rename", from, to});
    }
    return real(from, to);
}

namespace framework {
namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using files_test::LogCapture;
using files_test::readFile;
using files_test::writeFile;
using std::string_literals::operator""s;

// Bytes with a zero inside, as a picture has.
const std::string kPicture("PNG\0data", 8);

// One index entry to seed; `time` is in seconds, on the same scale as getCurrentTime.
struct Entry {
    std::string key;
    double time;
};

// Records the flushes and renames made while it lives (see filesync above).
class FileSyncRecorder {
public:
    // The global is overwritten here and set to null by the destructor, not restored, so recorders
    // must not overlap or nest.
    FileSyncRecorder() { filesync::recording = &_events; }
    ~FileSyncRecorder() { filesync::recording = nullptr; }
    // A copy's destructor would end the recording of the original, and the global would still
    // point at the original's events.
    FileSyncRecorder(const FileSyncRecorder&) = delete;
    FileSyncRecorder& operator=(const FileSyncRecorder&) = delete;

    // Success when `target` was replaced durably: a file was flushed, then renamed to
    // `target`, then `target`'s folder was flushed. `renameIndex` receives the rename's place.
    ::testing::AssertionResult replacedDurably(const std::string& target,
                                               std::size_t* renameIndex = nullptr) const {
        // Paths read from /proc are already resolved, while the test's own may run through
        // symbolic links, so both sides are made canonical before they are compared.
        const std::string wanted = canonical(target);
        const std::string folder = canonical(std::filesystem::path(target).parent_path());
        for (std::size_t i = 0; i < _events.size(); ++i) {
            // The first rename onto the target decides the result; later ones are not looked at.
            if (_events[i].call != "rename" || canonical(_events[i].to) != wanted) {
                continue;
            }
            const std::string renamed = canonical(_events[i].path);
            bool flushedBefore = false;
            // For the events fsync(tmp), rename(tmp, target), fsync(folder) the rename is at i =
            // 1, this loop finds the flush at 0 and the next loop finds the folder at 2. A flush
            // of the file after its rename would not count, since a crash in between could leave
            // the new name on incomplete data.
            for (std::size_t j = 0; j < i; ++j) {
                flushedBefore = flushedBefore || (_events[j].call == "fsync" &&
                                                  canonical(_events[j].path) == renamed);
            }
            bool folderFlushedAfter = false;
            for (std::size_t j = i + 1; j < _events.size(); ++j) {
                folderFlushedAfter = folderFlushedAfter || (_events[j].call == "fsync" &&
                                                            canonical(_events[j].path) == folder);
            }
            if (!flushedBefore) {
                return ::testing::AssertionFailure()
                       << _events[i].path << " was renamed to " << target << " unflushed";
            }
            if (!folderFlushedAfter) {
                return ::testing::AssertionFailure()
                       << "the folder of " << target << " was not flushed after the rename";
            }
            if (renameIndex != nullptr) {
                *renameIndex = i;
            }
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "nothing was renamed to " << target;
    }

private:
    // The weak form accepts paths that do not exist, which matters because a temporary file's old
    // name is gone after the rename. On an error the path is compared as it was given.
    static std::string canonical(const std::filesystem::path& path) {
        std::error_code error;
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
        return error ? path.string() : resolved.string();
    }

    std::vector<filesync::Event> _events;
};

// Gives each test a temporary `dir` and a `files` object through FilesFixture, and adds helpers
// that write or read the cache folder without going through DiskCache. That lets a test prepare an
// index and check the disk independently of the class it tests.
class DiskCacheTest : public files_test::FilesFixture {
protected:
    void SetUp() override {
        FilesFixture::SetUp();
        // The captured lines are static, so messages from an earlier test could otherwise satisfy
        // a check in this one.
        LogCapture::lines().clear();
    }
    void TearDown() override {
        // Drops objects still waiting in the pool before the base fixture takes down what they may
        // use.
        engine::AutoreleasePool::getInstance()->clear();
        FilesFixture::TearDown();
    }

    // The folder of the cache named "house_ads".
    std::string folder() const { return dir / "data/cache/house_ads"; }
    std::string indexPath() const { return folder() + "/fl.plist"; }
    std::string itemPath(const std::string& key) const { return folder() + "/" + md5(key); }

    // Writes an index listing `entries` (by key) and a file holding the key for each.
    void seed(const std::vector<Entry>& entries) {
        ValueVector list;
        for (const Entry& entry : entries) {
            list.emplace_back(
                ValueMap{{"name", Value(md5(entry.key))}, {"time", Value(entry.time)}});
            // The file's content is its own key, so a seeded item can be recognized by reading it
            // back.
            writeFile(itemPath(entry.key), entry.key);
        }
        writeIndex(ValueMap{{"files", Value(list)}});
    }
    void writeIndex(const ValueMap& index) {
        writeFile(indexPath(), engine::PropertyListWriter::writeToString(index));
    }

    // The keys of `cache`'s list, in list order, among `keys`.
    static std::vector<std::string> listedKeys(const DiskCache& cache,
                                               const std::vector<std::string>& keys) {
        // A digest cannot be turned back into a key, so the candidates are hashed and compared.
        // The result follows the list's order, not that of `keys`, and entries matching no
        // candidate are left out; a test that must rule out extra entries has to check the size as
        // well.
        std::vector<std::string> listed;
        for (const DiskCache::FileInfo& info : cache.getFilesList()) {
            for (const std::string& key : keys) {
                if (md5(key) == info.fileName) {
                    listed.push_back(key);
                }
            }
        }
        return listed;
    }

    // Tests call this a second time to see what a new cache reads from the index on disk, as
    // opposed to what the first one holds in memory.
    static engine::RefPtr<DiskCache> open(uint32_t count = 5) {
        return DiskCache::createWithMaxFilesCount("house_ads", count);
    }

    static bool store(DiskCache& cache, const std::string& key, const std::string& bytes,
                      bool refresh = false) {
        return cache.setItemData(key, bytes.data(), bytes.size(), refresh);
    }

    static std::string readItem(const DiskCache& cache, const std::string& key) {
        std::string buffer(64, '\0');
        const long long read = cache.getItemData(key, buffer.data(), buffer.size());
        return read < 0 ? "<none>" : buffer.substr(0, static_cast<std::size_t>(read));
    }

    LogCapture capture;
};

TEST_F(DiskCacheTest, StoresItemsUnderTheDigestOfTheirKeyAndListsThemInTheIndex) {
    engine::RefPtr<DiskCache> cache = open();
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->getName(), "house_ads");
    EXPECT_EQ(cache->getMode(), DiskCache::Mode::FILES_COUNT);
    EXPECT_EQ(cache->getMaxFilesCount(), 5u);
    EXPECT_EQ(cache->getFolderPath(), folder());

    const std::string key = "https://ads.example.test/banner.png";
    EXPECT_FALSE(cache->containsItem(key));
    // The clock is read on both sides of the store, so the time in the index can be bounded
    // without knowing it exactly.
    const double before = getCurrentTime();
    ASSERT_TRUE(store(*cache, key, kPicture));
    const double after = getCurrentTime();

    EXPECT_TRUE(cache->containsItem(key));
    EXPECT_EQ(cache->getItemPath(key), folder() + "/" + md5(key));
    EXPECT_EQ(cache->getFileFullPath("x"), folder() + "/x");
    // Eight bytes include the zero in the middle; a length taken as for a C string would give 3.
    EXPECT_EQ(cache->getItemSize(key), 8);
    EXPECT_EQ(readItem(*cache, key), kPicture);
    EXPECT_EQ(readFile(itemPath(key)), kPicture);

    // A buffer shorter than the item is filled and the number of bytes copied is returned, here 3
    // of 8, instead of an error.
    char prefix[3] = {};
    EXPECT_EQ(cache->getItemData(key, prefix, sizeof prefix), 3);
    EXPECT_EQ(std::string(prefix, 3), "PNG");

    const ValueMap index = files->getValueMapFromFile(indexPath());
    ASSERT_EQ(index.count("files"), 1u);
    const ValueVector& list = index.at("files").asValueVector();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].asValueMap().at("name").asString(), md5(key));
    const double stamped = list[0].asValueMap().at("time").asDouble();
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, after);
}

TEST_F(DiskCacheTest, KeysOfAnyLengthMapToDistinct32DigitNames) {
    engine::RefPtr<DiskCache> cache = open();
    std::vector<std::string> names;
    // The empty key is valid too and gets a digest of its own, and 10000 characters still give a
    // name of 32.
    for (const std::string& key : {""s, "a"s, "b"s, std::string(10000, 'k')}) {
        const std::string name = cache->getFileNameFromKey(key);
        EXPECT_EQ(name.size(), 32u);
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        })) << name;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    // unique drops neighbours that are equal, so after sorting it returns the end exactly when no
    // two names are the same.
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
    EXPECT_EQ(cache->getFileNameFromKey("a"), "0cc175b9c0f1b6a831c399e269772661");
}

TEST_F(DiskCacheTest, LookupsConsultTheListExceptReadingData) {
    engine::RefPtr<DiskCache> cache = open();
    // The file is put in place behind the cache's back. containsItem and getItemSize go by the
    // list and miss it, while getItemData opens the path made from the key and finds it.
    writeFile(itemPath("stray"), "not listed");
    EXPECT_FALSE(cache->containsItem("stray"));
    EXPECT_EQ(cache->getItemSize("stray"), -1);
    EXPECT_EQ(readItem(*cache, "stray"), "not listed");
    EXPECT_EQ(readItem(*cache, "unknown"), "<none>");
}

TEST_F(DiskCacheTest, StoringNothingFailsAndListsNothing) {
    engine::RefPtr<DiskCache> cache = open();
    // A valid pointer with size 0 and a null pointer with size 4 are both refused before an entry
    // is listed.
    EXPECT_FALSE(cache->setItemData("empty", "x", 0, false));
    EXPECT_FALSE(cache->setItemData("null", nullptr, 4, false));
    EXPECT_FALSE(cache->containsItem("empty"));
    EXPECT_FALSE(cache->containsItem("null"));
    EXPECT_FALSE(files->isFileExist(itemPath("empty")));
}

TEST_F(DiskCacheTest, StoringAgainReplacesTheDataAndRenewsTheTimeOnlyWithRefresh) {
    // The small seeded times are easy to tell from the clock, so a kept time and a renewed one
    // cannot be confused.
    seed({{"first", 1000.0}, {"second", 2000.0}, {"third", 3000.0}});
    engine::RefPtr<DiskCache> cache = open();
    ASSERT_EQ(cache->getFilesList().size(), 3u);

    ASSERT_TRUE(store(*cache, "second", "new bytes", false));
    EXPECT_EQ(readItem(*cache, "second"), "new bytes");
    EXPECT_EQ(cache->getFileListIterator(md5("second"))->time, 2000.0);

    ASSERT_TRUE(store(*cache, "second", "newer", true));
    EXPECT_EQ(readItem(*cache, "second"), "newer");
    // Any value above 1.0e9 must come from the clock, as the largest seeded time is 3000.
    EXPECT_GT(cache->getFileListIterator(md5("second"))->time, 1.0e9);
    EXPECT_EQ(listedKeys(*cache, {"first", "second", "third"}),
              (std::vector<std::string>{"first", "second", "third"}))
        << "a refreshed entry keeps its place";
    EXPECT_EQ(cache->getFileListIterator(md5("first"))->time, 1000.0);
    EXPECT_EQ(cache->getFileListIterator(md5("absent")), cache->getFilesList().end());
}

TEST_F(DiskCacheTest, CopiesFilesInAndRefusesMissingSources) {
    engine::RefPtr<DiskCache> cache = open();
    writeFile(dir / "download.tmp", "downloaded picture");
    ASSERT_TRUE(cache->setItemFile("picture", dir / "download.tmp", false));
    EXPECT_TRUE(cache->containsItem("picture"));
    EXPECT_EQ(readItem(*cache, "picture"), "downloaded picture");
    EXPECT_EQ(cache->getItemSize("picture"), 18);

    EXPECT_FALSE(cache->setItemFile("lost", dir / "missing.tmp", false));
    EXPECT_FALSE(cache->containsItem("lost"));
    // A failed copy neither replaces an item nor leaves a partial file behind.
    writeFile(dir / "dir.tmp/inner", "x");
    // Writing "dir.tmp/inner" made "dir.tmp" a folder: the source exists but cannot be copied as a
    // file. Refresh is on, yet the old picture has to stay.
    EXPECT_FALSE(cache->setItemFile("picture", dir / "dir.tmp", true));
    EXPECT_EQ(readItem(*cache, "picture"), "downloaded picture");
    std::vector<std::string> names = files_test::listDirectory(folder());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{md5("picture"), "fl.plist"}));
}

TEST_F(DiskCacheTest, RemovingAndCleaningDeleteFilesAndRewriteTheIndex) {
    engine::RefPtr<DiskCache> cache = open();
    for (const char* key : {"a", "b", "c"}) {
        ASSERT_TRUE(store(*cache, key, key));
    }
    cache->removeItemData("b");
    // Removing an unknown key does nothing; the reopened list below still holds exactly "a" and
    // "c".
    cache->removeItemData("never stored");
    EXPECT_FALSE(cache->containsItem("b"));
    EXPECT_FALSE(files->isFileExist(itemPath("b")));
    EXPECT_EQ(listedKeys(*open(), {"a", "b", "c"}), (std::vector<std::string>{"a", "c"}));

    cache->clean();
    EXPECT_TRUE(cache->getFilesList().empty());
    EXPECT_FALSE(files->isFileExist(itemPath("a")));
    EXPECT_FALSE(files->isFileExist(itemPath("c")));
    EXPECT_TRUE(open()->getFilesList().empty());
    // The index file outlives clean, now with an empty list, so the folder is not completely
    // empty.
    EXPECT_EQ(files_test::listDirectory(folder()), (std::vector<std::string>{"fl.plist"}));
}

TEST_F(DiskCacheTest, ListBookkeepingLeavesFilesUnlessAnEntryIsRemovedByIndex) {
    seed({{"a", 1.0}, {"b", 2.0}});
    engine::RefPtr<DiskCache> cache = open();
    // This takes the name out of the list and leaves the file, whereas removing by index below
    // deletes the file too.
    cache->removeFileFromList(md5("a"));
    EXPECT_TRUE(files->isFileExist(itemPath("a")));
    // One entry is left, so place 5 is out of range: it is logged and the list stays as it was.
    cache->removeFileListItemAtIndex(5);
    EXPECT_TRUE(LogCapture::contains("no entry at 5"));
    ASSERT_EQ(cache->getFilesList().size(), 1u);
    cache->removeFileListItemAtIndex(0);
    EXPECT_FALSE(files->isFileExist(itemPath("b")));
    EXPECT_TRUE(cache->getFilesList().empty());

    // Lists the file that is still on disk again, to show that cleanFilesList forgets entries
    // without deleting their files.
    cache->addFileToList(md5("a"), false);
    cache->cleanFilesList();
    EXPECT_TRUE(cache->getFilesList().empty());
    EXPECT_TRUE(files->isFileExist(itemPath("a")));
}

TEST_F(DiskCacheTest, ItemsSurviveARestart) {
    {
        engine::RefPtr<DiskCache> cache = open();
        ASSERT_TRUE(store(*cache, "one", "1"));
        ASSERT_TRUE(store(*cache, "two", "22"));
    }
    // The pool may still hold the first cache, so it is emptied before FileUtils is destroyed. The
    // fixture's `files` pointer then has to be fetched again and given its writable path, or it
    // would refer to the destroyed instance.
    engine::AutoreleasePool::getInstance()->clear();
    engine::FileUtils::destroyInstance();
    files = engine::FileUtils::getInstance();
    files->setWritablePath(dir / "data");

    engine::RefPtr<DiskCache> reopened = open();
    EXPECT_EQ(listedKeys(*reopened, {"one", "two"}), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(readItem(*reopened, "two"), "22");
    EXPECT_EQ(reopened->getItemSize("one"), 1);
}

TEST_F(DiskCacheTest, ACountLimitKeepsTheNewestFilesOldestFirst) {
    // Seeded out of order on purpose: creation has to sort by time. Of seven entries with a limit
    // of 5 the two oldest, 100 and 200, go, and the rest are listed from 300 up to 700.
    seed({{"k3", 300},
          {"k1", 100},
          {"k7", 700},
          {"k5", 500},
          {"k2", 200},
          {"k6", 600},
          {"k4", 400}});
    const std::vector<std::string> keys = {"k1", "k2", "k3", "k4", "k5", "k6", "k7"};
    engine::RefPtr<DiskCache> cache = open(5);
    EXPECT_EQ(listedKeys(*cache, keys), (std::vector<std::string>{"k3", "k4", "k5", "k6", "k7"}));
    EXPECT_FALSE(files->isFileExist(itemPath("k1")));
    EXPECT_FALSE(files->isFileExist(itemPath("k2")));
    EXPECT_TRUE(files->isFileExist(itemPath("k3")));

    // The index still names the evicted entries until the next change; reading them again
    // evicts them again without harm.
    engine::RefPtr<DiskCache> again = open(5);
    EXPECT_EQ(listedKeys(*again, keys), listedKeys(*cache, keys));
    // The store makes 5 + 1 = 6 entries and writes them all. The next creation evicts one, "k3"
    // with time 300, while "k8" carries the current time and comes last.
    ASSERT_TRUE(store(*again, "k8", "8"));
    EXPECT_EQ(files->getValueMapFromFile(indexPath()).at("files").asValueVector().size(), 6u)
        << "stores beyond the limit stay until the next creation";
    EXPECT_EQ(listedKeys(*open(5), {"k3", "k4", "k5", "k6", "k7", "k8"}),
              (std::vector<std::string>{"k4", "k5", "k6", "k7", "k8"}));
}

TEST_F(DiskCacheTest, AnAgeLimitRemovesOlderFilesAndKeepsTheOrderOfTheRest) {
    const double now = getCurrentTime();
    // With a limit of 100 seconds the ages 10 and 50 stay, and 1000 and the entry at time 0 go.
    // "fresh" remains ahead of the older "recent", so this mode does not sort as the count limit
    // does.
    seed({{"fresh", now - 10}, {"old", now - 1000}, {"recent", now - 50}, {"ancient", 0}});
    engine::RefPtr<DiskCache> cache = DiskCache::createWithMaxStoringTime("house_ads", 100.0f);
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->getMode(), DiskCache::Mode::STORING_TIME);
    EXPECT_FLOAT_EQ(cache->getMaxStoringTime(), 100.0f);
    EXPECT_EQ(listedKeys(*cache, {"fresh", "old", "recent", "ancient"}),
              (std::vector<std::string>{"fresh", "recent"}));
    EXPECT_FALSE(files->isFileExist(itemPath("old")));
    EXPECT_FALSE(files->isFileExist(itemPath("ancient")));
}

TEST_F(DiskCacheTest, LimitsThatKeepNothingAreRefused) {
    EXPECT_EQ(DiskCache::createWithMaxFilesCount("house_ads", 0), nullptr);
    // NaN is here because it makes every ordered comparison false: a check for values at or below
    // 0 would let it through, while one that requires a value above 0 refuses it.
    for (float seconds : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        LogCapture::lines().clear();
        EXPECT_EQ(DiskCache::createWithMaxStoringTime("house_ads", seconds), nullptr) << seconds;
        EXPECT_TRUE(LogCapture::contains("needs a time above 0")) << seconds;
    }
}

TEST_F(DiskCacheTest, AnUnreadableIndexStartsEmptyAndIsReplacedByTheNextStore) {
    struct IndexCase {
        const char* name;
        std::string content;
        const char* logged;
    };
    // The cases fail at different depths: text that does not parse, a document whose root is no
    // dictionary, a dictionary whose "files" is no array, and an empty file. Each expects its own
    // log text and still a usable cache.
    const IndexCase cases[] = {
        {"NotXml", "garbage \x01\x02", "malformed"},
        {"Truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>files</key><arr",
         "malformed"},
        {"ArrayRoot", "<plist><array/></plist>", "fl.plist"},
        {"FilesNotAnArray", "<plist><dict><key>files</key><string>x</string></dict></plist>",
         "holds no file list"},
        {"Empty", "", "fl.plist"},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture::lines().clear();
        writeFile(indexPath(), c.content);
        engine::RefPtr<DiskCache> cache = open();
        ASSERT_TRUE(cache);
        // From the second case on, the file stored as "after" is still in the folder, yet the list
        // starts empty: it is built from the index, not from a scan of the folder.
        EXPECT_TRUE(cache->getFilesList().empty());
        EXPECT_TRUE(LogCapture::contains(c.logged));
        ASSERT_TRUE(store(*cache, "after", "x"));
        EXPECT_EQ(listedKeys(*open(), {"after"}), (std::vector<std::string>{"after"}));
    }
}

TEST_F(DiskCacheTest, AMissingIndexIsLoggedAndStartsEmpty) {
    engine::RefPtr<DiskCache> cache = open();
    EXPECT_TRUE(cache->getFilesList().empty());
    EXPECT_TRUE(LogCapture::contains("no index"));
}

TEST_F(DiskCacheTest, IndexEntriesWithoutAnItemNameAreSkipped) {
    // Seen from the cache folder this file is "../precious". If the name were taken from the index
    // unchecked, the eviction below would delete it.
    writeFile(dir / "data/cache/precious", "keep me");
    ValueVector list{
        Value(ValueMap{{"name", Value(md5("good"))}}),
        Value("not a dictionary"),
        Value(ValueMap{{"time", Value(5.0)}}),
        Value(ValueMap{{"name", Value("../precious")}, {"time", Value(1.0)}}),
        Value(ValueMap{{"name", Value("0CC175B9C0F1B6A831C399E269772661")}}),
        Value(ValueMap{{"name", Value(md5("later"))}, {"time", Value(9.0)}}),
    };
    writeIndex(ValueMap{{"files", Value(list)}});
    // A limit of 1 forces an eviction, so an accepted bad entry could be deleted and not merely
    // listed. The upper-case digest is skipped as well, since the names the cache makes use
    // lower-case digits.
    engine::RefPtr<DiskCache> cache = open(1);
    // Only "good" (time 0 when absent) and "later" are read; the count limit evicts "good".
    ASSERT_EQ(cache->getFilesList().size(), 1u);
    EXPECT_EQ(cache->getFilesList()[0].fileName, md5("later"));
    EXPECT_EQ(cache->getFilesList()[0].time, 9.0);
    EXPECT_EQ(readFile(dir / "data/cache/precious"), "keep me");
    EXPECT_TRUE(LogCapture::contains("\"../precious\""));
}

TEST_F(DiskCacheTest, AnEntryWhoseFileVanishedHasNoSizeOrDataAndCanBeStoredAgain) {
    seed({{"gone", 100.0}, {"kept", 200.0}});
    ASSERT_TRUE(files->removeFile(itemPath("gone")));
    engine::RefPtr<DiskCache> cache = open();
    // The entry alone answers containsItem, while size and data need the file, so a listed item
    // can still have neither.
    EXPECT_TRUE(cache->containsItem("gone"));
    EXPECT_EQ(cache->getItemSize("gone"), -1);
    EXPECT_EQ(readItem(*cache, "gone"), "<none>");

    ASSERT_TRUE(store(*cache, "gone", "back", false));
    EXPECT_EQ(readItem(*cache, "gone"), "back");
    cache->removeItemData("gone");
    EXPECT_FALSE(cache->containsItem("gone"));

    // Removing by its place an entry whose file is gone again (as eviction does with entries
    // an old index still names) drops just that entry, harmlessly.
    ASSERT_TRUE(store(*cache, "gone", "again", false));
    ASSERT_TRUE(files->removeFile(itemPath("gone")));
    // Removing "gone" and storing it again appended it, so it now follows "kept" and is the entry
    // at place 1.
    ASSERT_EQ(listedKeys(*cache, {"gone", "kept"}), (std::vector<std::string>{"kept", "gone"}));
    LogCapture::lines().clear();
    cache->removeFileListItemAtIndex(1);
    EXPECT_EQ(listedKeys(*cache, {"gone", "kept"}), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(readItem(*cache, "kept"), "kept");
    // A file that is already missing is no error for this removal, so nothing may be logged.
    EXPECT_TRUE(LogCapture::lines().empty());
}

TEST_F(DiskCacheTest, AnUnwritableDirectoryFailsEveryStoreWithoutACrash) {
    // A directory below a regular file cannot be made or written, whoever runs the test.
    writeFile(dir / "blocker", "file");
    // Changed before the cache is created, because its folder is made at creation. The failure is
    // logged and a cache is still returned; the stores are what fail.
    files->setWritablePath(dir / "blocker/data");
    engine::RefPtr<DiskCache> cache = open();
    ASSERT_TRUE(cache);
    EXPECT_TRUE(LogCapture::contains("cannot create the folder"));
    EXPECT_TRUE(cache->getFilesList().empty());

    EXPECT_FALSE(store(*cache, "key", "bytes"));
    writeFile(dir / "source", "bytes");
    EXPECT_FALSE(cache->setItemFile("key", dir / "source", false));
    EXPECT_FALSE(cache->containsItem("key"));
    EXPECT_EQ(cache->getItemSize("key"), -1);
    EXPECT_EQ(readItem(*cache, "key"), "<none>");
    // Earlier failures have been logged by now; clearing them ties the message checked below to
    // the removal and the cleaning.
    LogCapture::lines().clear();
    cache->removeItemData("key");
    cache->clean();
    EXPECT_TRUE(LogCapture::contains("cannot write the index"));
    EXPECT_EQ(readFile(dir / "blocker"), "file");
}

TEST_F(DiskCacheTest, EveryStoredFileIsOnDiskBeforeItTakesItsNameAndBeforeTheIndexNamesIt) {
    engine::RefPtr<DiskCache> cache = open();
    writeFile(dir / "download.tmp", "downloaded picture");
    // Both ways of storing go through one signature so that the same checks apply. The lambdas
    // capture nothing, which is what lets them convert to function pointers.
    const struct {
        const char* name;
        std::string key;
        bool (*store)(DiskCache&, const std::string& key, const std::string& source);
    } cases[] = {
        {"setItemData", "data",
         [](DiskCache& c, const std::string& key, const std::string&) {
             return c.setItemData(key, "bytes", 5, false);
         }},
        {"setItemFile", "file",
         [](DiskCache& c, const std::string& key, const std::string& source) {
             return c.setItemFile(key, source, false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created inside the loop, after the cache was opened, so that it holds the calls of one
        // store alone and not those of the case before.
        FileSyncRecorder recorder;
        ASSERT_TRUE(c.store(*cache, c.key, dir / "download.tmp"));
        std::size_t itemRename = 0;
        std::size_t indexRename = 0;
        EXPECT_TRUE(recorder.replacedDurably(itemPath(c.key), &itemRename));
        EXPECT_TRUE(recorder.replacedDurably(indexPath(), &indexRename));
        // If a store flushes and renames the item, flushes the folder, then does the same for the
        // index, the renames sit at 1 and 4. In the opposite order a crash between them could
        // leave an index naming a file that is not there.
        EXPECT_LT(itemRename, indexRename) << "the index named the item before it was in place";
    }
}

TEST_F(DiskCacheTest, AFailedCopyKeepsTheStoredItemAndLeavesNoTemporary) {
    engine::RefPtr<DiskCache> cache = open();
    writeFile(dir / "first.tmp", "first picture");
    ASSERT_TRUE(cache->setItemFile("picture", dir / "first.tmp", false));
    // Kept to show later that a failed store does not renew the time, although refresh is
    // requested.
    const double storedAt = cache->getFileListIterator(md5("picture"))->time;
    // 4096 bytes against the limit of 1024 used below, so the copy starts and fails partway, when
    // a temporary file may already exist.
    writeFile(dir / "large.tmp", std::string(4096, 'n'));

    const struct {
        const char* name;
        std::string source;
        bool fileSizeLimit;
    } cases[] = {
        {"MissingSource", dir / "missing.tmp", false},
        // Opens as a regular file, but reading it from the start fails.
        {"SourceReadFails", "/proc/self/mem", false},
        {"FileSizeLimit", dir / "large.tmp", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture::lines().clear();
        bool stored = true;
        // The limit wraps this one call, so the test's own files are written without it.
        stored = c.fileSizeLimit
                     ? files_test::writeUnderFileSizeLimit(
                           1024, [&] { return cache->setItemFile("picture", c.source, true); })
                     : cache->setItemFile("picture", c.source, true);
        EXPECT_FALSE(stored);
        EXPECT_FALSE(LogCapture::lines().empty());
        EXPECT_EQ(readItem(*cache, "picture"), "first picture");
        EXPECT_EQ(cache->getFileListIterator(md5("picture"))->time, storedAt);
        // The exact folder content is compared, so a leftover temporary file under whatever name
        // would show up.
        std::vector<std::string> names = files_test::listDirectory(folder());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{md5("picture"), "fl.plist"}));
    }
}

TEST_F(DiskCacheTest, ANameThatIsNotOnePlainFolderNameIsRefused) {
    // Besides empty names, dot names and paths with either kind of slash, the list has control
    // bytes and 0x7f. The names with a zero byte are built with an explicit length, as a plain
    // literal would end at the zero and "house" would be a valid name.
    const std::string badNames[] = {
        "",
        ".",
        "..",
        "../../x",
        "../house_ads",
        "ads/house",
        "/tmp/house_ads",
        "house_ads/",
        "ads\\house",
        "..\\x",
        std::string("house\0ads", 9),
        std::string(1, '\0'),
        "tab\there",
        "line\n",
        "\x1b[31mred",
        "del\x7f",
    };
    for (std::size_t i = 0; i < std::size(badNames); ++i) {
        // The trace gives the position, not the name, because several names hold bytes that would
        // garble the output.
        SCOPED_TRACE(::testing::Message() << "bad name " << i);
        LogCapture::lines().clear();
        EXPECT_EQ(DiskCache::createWithMaxFilesCount(badNames[i], 5), nullptr);
        EXPECT_EQ(DiskCache::createWithMaxStoringTime(badNames[i], 60.0f), nullptr);
        EXPECT_TRUE(LogCapture::contains("is not one plain folder name"));
    }
    // Nothing was made anywhere, inside the writable directory or beside it.
    EXPECT_EQ(files_test::listDirectory(dir.path()), std::vector<std::string>{});

    // Near misses that must be accepted: three dots are an ordinary name, as are a leading dot, an
    // inner space and bytes above 0x7f. Storing and reading the file back shows that the name is
    // used unchanged as the folder.
    for (const std::string& name :
         {"house_ads"s, "..."s, ".hidden"s, "with space"s, "s\xC3\xBC\xC3\x9F"s}) {
        SCOPED_TRACE(name);
        engine::RefPtr<DiskCache> cache = DiskCache::createWithMaxFilesCount(name, 5);
        ASSERT_TRUE(cache);
        ASSERT_TRUE(store(*cache, "key", "bytes"));
        EXPECT_EQ(readFile(dir / ("data/cache/" + name + "/" + md5("key"))), "bytes");
    }
}

}  // namespace
}  // namespace framework
