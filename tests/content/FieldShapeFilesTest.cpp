// Board shapes finding their layout files through the engine's search paths.

#include <gtest/gtest.h>

#include <string>

#include "ContentTestSupport.h"
#include "content/FieldShape.h"
#include "engine/base/RefPtr.h"

namespace crumbleton {
namespace {

using content_test::ContentFixture;

// Checks which layout file a shape ends up reading when its path is resolved through the search
// paths and resolution folders, and what is logged when there is none or it is empty. The tests
// share this dictionary, whose "csv" entry is relative to the base path passed to
// createWithDictionary. They change the search paths on the fixture's file utilities before
// creating a shape.
engine::ValueMap stairs() {
    return {{"id", engine::Value("stairs")},
            {"csv", engine::Value("shapes/stairs.csv")},
            {"used-count", engine::Value(2)}};
}

class FieldShapeFilesTest : public ContentFixture {};

TEST_F(FieldShapeFilesTest, FindsTheLayoutThroughSearchPathsAndResolutionFolders) {
    const std::string layout = "skins/meadow/shapes/stairs.csv";
    // The copies differ in size so that the size alone tells which file was read: the committed
    // one is 3 by 2, this one 4 by 1 and the "hd" one 1 by 3.
    files_test::writeFile(dir / ("first/" + layout), "1;1;1;1");
    files_test::writeFile(dir / ("first/hd/" + layout), "1\r1\r1");

    struct LookupCase {
        std::vector<std::string> searchPaths;
        std::vector<std::string> resolutions;
        IntegerSize size;
    };
    // With the same two folders, swapping their order changes the result from {4, 1} to {3, 2}, so
    // the earlier folder wins. Adding "hd" makes the lookup prefer the resolution folder inside
    // "first", giving {1, 3}.
    const LookupCase cases[] = {
        // The committed layout "0;1;1\r1;1;0".
        {{content_test::testDataFolder()}, {}, {3, 2}},
        {{dir / "first", content_test::testDataFolder()}, {}, {4, 1}},
        {{content_test::testDataFolder(), dir / "first"}, {}, {3, 2}},
        {{dir / "first", content_test::testDataFolder()}, {"hd"}, {1, 3}},
    };
    for (const LookupCase& c : cases) {
        files->setSearchPaths(c.searchPaths);
        files->setSearchResolutionsOrder(c.resolutions);
        engine::RefPtr<FieldShape> shape =
            FieldShape::createWithDictionary(stairs(), "skins/meadow/");
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->getSize(), c.size) << c.searchPaths.front() << " " << c.resolutions.size();
    }
}

TEST_F(FieldShapeFilesTest, ALayoutFoundNowhereRefusesTheShapeNamingThePath) {
    files->setSearchPaths({dir.path()});
    EXPECT_EQ(
        FieldShape::createWithDictionary(stairs(), "skins/meadow/", "skins/meadow/meadow.plist"),
        nullptr);
    // Two lines are expected: one with the full relative path that was looked up, and one in which
    // the shape is refused, naming the skin file given as third argument.
    EXPECT_EQ(linesWith({"skins/meadow/shapes/stairs.csv", "not found"}), 1);
    EXPECT_EQ(linesWith({"skins/meadow/meadow.plist", "FieldShape \"stairs\"", "empty"}), 1);
}

TEST_F(FieldShapeFilesTest, AnEmptyLayoutFileIsRefused) {
    // Here the file is found but has no bytes, which must end in a refusal just like a missing
    // file, not in a board of size zero.
    files_test::writeFile(dir / "skins/meadow/shapes/stairs.csv", "");
    files->setSearchPaths({dir.path()});
    EXPECT_EQ(FieldShape::createWithDictionary(stairs(), "skins/meadow/"), nullptr);
    EXPECT_EQ(linesWith({"FieldShape \"stairs\"", "\"shapes/stairs.csv\" is empty"}), 1);
}

}  // namespace
}  // namespace crumbleton
