// The input script format: steps of taps, keys and screenshots at frames, comments and blank
// lines, and every malformed line refused with its number before anything runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/files/FilesTestSupport.h"

namespace crumbleton {
namespace {

using Kind = ScriptStep::Kind;
using engine::KeyCode;

// Feeds script text to InputScript::parse, or a file to InputScript::load, and checks the steps it
// leaves in the script and the text it leaves in the error string. Parsing skips comments and
// blank lines but still counts them, so a step's line number matches the text. On success the
// script holds the steps in written order; on failure parse leaves the script as it was and the
// error starts with the line number. Screenshot paths are joined to the base folder passed to
// parse, which load takes from the script file's own folder.
TEST(InputScriptTest, ReadsEveryKindOfStep) {
    const std::string text =
        "# a session\n"
        "\n"
        "   \t\n"
        "1 tap 512 384\n"
        "  20\ttap -3.5 1e2  \n"
        "30 key back\r\n"
        "30 key escape\n"
        "31 key enter\n"
        "32 key space\n"
        "33 key left\n"
        "34 key right\n"
        "35 key up\n"
        "36 key down\n"
        "37 key h\n"
        "38 key z\n"
        "   # indented comment\n"
        "40 screenshot shots/after tap.png  \n"
        "41 screenshot /tmp/absolute.png\n"
        "1000000 tap 0 0\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::parse(text, "/base", script, error)) << error;
    // Nineteen lines go in; the first three and the indented comment give no step, which leaves
    // 15.
    ASSERT_EQ(script.steps.size(), 15u);

    const ScriptStep& tap = script.steps[0];
    EXPECT_EQ(tap.frame, 1);
    EXPECT_EQ(tap.kind, Kind::TAP);
    EXPECT_FLOAT_EQ(tap.point.x, 512.0f);
    EXPECT_FLOAT_EQ(tap.point.y, 384.0f);
    EXPECT_EQ(tap.line, 4);
    EXPECT_FLOAT_EQ(script.steps[1].point.x, -3.5f);
    EXPECT_FLOAT_EQ(script.steps[1].point.y, 100.0f);

    // Both "back" and "escape" give KEY_BACK, so the first two entries are the same.
    const std::vector<KeyCode> keys = {
        KeyCode::KEY_BACK,       KeyCode::KEY_BACK,        KeyCode::KEY_ENTER,
        KeyCode::KEY_SPACE,      KeyCode::KEY_LEFT_ARROW,  KeyCode::KEY_RIGHT_ARROW,
        KeyCode::KEY_UP_ARROW,   KeyCode::KEY_DOWN_ARROW,  KeyCode::KEY_H,
        KeyCode::KEY_Z};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The two taps come first, so the ten keys sit at indexes 2 to 11 and the first screenshot
        // at 12.
        const ScriptStep& step = script.steps[2 + i];
        EXPECT_EQ(step.kind, Kind::KEY) << "line " << step.line;
        EXPECT_EQ(step.key, keys[i]) << "line " << step.line;
    }

    const ScriptStep& relative = script.steps[12];
    EXPECT_EQ(relative.kind, Kind::SCREENSHOT);
    EXPECT_EQ(relative.path, "/base/shots/after tap.png") << "relative to the base folder";
    // Counted from 1 with the four skipped lines included, although the step's index is only 12.
    EXPECT_EQ(relative.line, 17);
    EXPECT_EQ(script.steps[13].path, "/tmp/absolute.png");
    // One million is also the highest frame accepted: the malformed cases below refuse 1000001.
    EXPECT_EQ(script.lastFrame(), 1000000);
}

TEST(InputScriptTest, WithoutABaseFolderPathsStayAsWritten) {
    InputScript script;
    std::string error;
    // The text has no line break at its end, and the last line must still be read.
    ASSERT_TRUE(InputScript::parse("5 screenshot shots/a.png", "", script, error)) << error;
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].path, "shots/a.png");
}

TEST(InputScriptTest, AMalformedLineIsReportedWithItsNumber) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"tap 1 2", 1, "not a frame"},
        {"0 tap 1 2", 1, "not a frame"},
        {"-4 tap 1 2", 1, "not a frame"},
        {"1000001 tap 1 2", 1, "not a frame"},
        {"99999999999 tap 1 2", 1, "not a frame"},
        {"12x tap 1 2", 1, "not a frame"},
        {"# fine\n\n10", 3, "needs a step"},
        {"10 click 1 2", 1, "unknown step \"click\""},
        {"10 tap 1", 1, "two numbers"},
        {"10 tap 1 2 3", 1, "two numbers"},
        {"10 tap x 2", 1, "two numbers"},
        {"10 tap 1 nan", 1, "two numbers"},
        {"10 tap inf 2", 1, "two numbers"},
        {"10 tap 1e40 2", 1, "two numbers"},
        {"10 key", 1, "unknown key \"\""},
        {"10 key F1", 1, "unknown key \"F1\""},
        {"10 key H", 1, "unknown key \"H\""},
        {"10 key ab", 1, "unknown key \"ab\""},
        {"10 key back now", 1, "unknown key"},
        {"10 screenshot", 1, "needs the path"},
        {"10 screenshot   ", 1, "needs the path"},
        {"10 screenshot a\tb.png", 1, "control character"},
        {"10 screenshot a\x1b[2Jb.png", 1, "control character"},
        {"10 screenshot a\x7f.png", 1, "control character"},
        {"5 tap 1 2\n20 key back\n19 key back", 3, "comes before frame 20"},
    };
    for (const Case& c : cases) {
        InputScript script;
        // One step is put in beforehand so that the size check at the end of the loop can tell an
        // untouched script from one that was cleared or added to.
        script.steps.push_back(ScriptStep{});  // what a refused text must leave alone
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, "", script, error)) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the line number.
        EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u)
            << c.text << " -> " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(script.steps.size(), 1u) << c.text;
    }
}

// Equal frames are allowed, since only a smaller frame than the one before is refused. The order
// matters to playback: a second tap on the same frame must follow the first.
TEST(InputScriptTest, StepsOnOneFrameKeepTheirOrder) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::parse("7 tap 1 1\n7 tap 2 2\n7 key p", "", script, error)) << error;
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_FLOAT_EQ(script.steps[0].point.x, 1.0f);
    EXPECT_FLOAT_EQ(script.steps[1].point.x, 2.0f);
    EXPECT_EQ(script.steps[2].key, KeyCode::KEY_P);
}

TEST(InputScriptTest, LoadingResolvesPathsAgainstTheScriptsFolder) {
    files_test::TempDir dir;
    files_test::writeFile(dir / "session.txt", "3 screenshot out/a.png\n");
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::load(dir / "session.txt", script, error)) << error;
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].path, dir / "out/a.png");

    // The script still holds the screenshot from the load above, so an empty result shows that a
    // successful load replaces the old steps instead of adding to them.
    files_test::writeFile(dir / "empty.txt", "");
    EXPECT_TRUE(InputScript::load(dir / "empty.txt", script, error)) << error;
    EXPECT_TRUE(script.steps.empty());

    files_test::writeFile(dir / "bad.txt", "# one\n2 tap 1\n");
    EXPECT_FALSE(InputScript::load(dir / "bad.txt", script, error));
    EXPECT_NE(error.find("bad.txt\", line 2: "), std::string::npos) << error;

    // A folder's path is refused with the same message as a file that does not exist.
    for (const std::string& unreadable : {dir / "missing.txt", dir.path()}) {
        EXPECT_FALSE(InputScript::load(unreadable, script, error)) << unreadable;
        EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace crumbleton
