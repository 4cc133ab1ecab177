// The content the build generates into its assets folder: the skins load through the content
// store without a single complaint, every picture they name exists, every sprite sheet frame
// lies inside its texture, and every sound is the kind of WAV the mixer plays.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "CRBSettingsManagerTestSupport.h"
#include "ContentTestSupport.h"
#include "content/DataProvider.h"
#include "content/GameSkin.h"

#ifndef CRUMBLETON_ASSETS_DIR
#error "CRUMBLETON_ASSETS_DIR names the build's generated assets folder"
#endif

namespace crumbleton {
namespace {

// The trailing slash is needed because "images/" is appended to this string directly.
const std::string kAssets = std::string(CRUMBLETON_ASSETS_DIR) + "/";

// Looks files up as the game does: the assets folder, then "images" with the "hd" pictures.
void useGeneratedAssets(engine::FileUtils* files) {
    // Both paths are needed: the tests ask for names with a folder, such as "sounds/silence.wav",
    // and for bare ones, such as "game_ui.plist".
    files->setSearchPaths({kAssets, kAssets + "images/"});
    files->setSearchResolutionsOrder({"hd"});
}

class GeneratedContentTest : public content_test::ContentFixture {
protected:
    // The base set-up runs first, and the search paths are then set on the inherited `files` that
    // the checks below read through.
    void SetUp() override {
        ContentFixture::SetUp();
        useGeneratedAssets(files);
    }

    std::vector<unsigned char> bytes(const std::string& name) const {
        return files->getDataFromFile(name);
    }

    // The frames of the sheet `plist` (empty when it is missing); checks the sheet's texture
    // size and that every frame lies inside it and matches its trimmed source rectangle.
    engine::ValueMap checkedFrames(const std::string& plist) const {
        // The helper is called in loops, so the trace puts the sheet's name into each failure
        // reported below.
        SCOPED_TRACE(plist);
        const engine::ValueMap sheet = files->getValueMapFromFile(plist);
        // ASSERT_ macros need a function returning void, so this helper records the failure itself
        // and returns an empty map, on which the callers' frame checks then fail too.
        if (sheet.count("frames") == 0 || sheet.count("metadata") == 0) {
            ADD_FAILURE() << "no frames or metadata";
            return {};
        }
        const engine::ValueMap& metadata = sheet.at("metadata").asValueMap();
        EXPECT_EQ(metadata.at("format").asInt(), 2);
        // Keeps the slash: "skins/a.plist" gives "skins/". Without a slash rfind returns npos,
        // npos + 1 wraps to 0, and the folder is empty.
        const std::string folder = plist.substr(0, plist.rfind('/') + 1);
        const std::vector<unsigned char> png =
            bytes(folder + metadata.at("textureFileName").asString());
        // A PNG has 8 signature bytes, then the header chunk's length and type, then the width at
        // byte 16 and the height at byte 20. Twenty-four bytes are therefore the least that both
        // reads below need.
        if (png.size() < 24) {
            ADD_FAILURE() << "the texture is missing";
            return {};
        }
        const auto be32 = [&png](std::size_t at) {
            // PNG numbers are big-endian: the bytes 00 00 04 00 give 4 << 8 = 1024.
            return static_cast<int>((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) |
                                    png[at + 3]);
        };
        const int width = be32(16), height = be32(20);
        int sw = 0, sh = 0;
        // The size the sheet claims, written like "{1024,512}", must match the size in the PNG
        // header, so a sheet paired with a texture of other dimensions fails.
        EXPECT_EQ(std::sscanf(metadata.at("size").asString().c_str(), "{%d,%d}", &sw, &sh), 2);
        EXPECT_EQ(sw, width);
        EXPECT_EQ(sh, height);
        const engine::ValueMap& frames = sheet.at("frames").asValueMap();
        for (const auto& [name, value] : frames) {
            const engine::ValueMap& f = value.asValueMap();
            int x = 0, y = 0, w = 0, h = 0, cx = 0, cy = 0, cw = 0, ch = 0, ow = 0, oh = 0;
            // The && stops at the first text that does not read, which leaves at least one of the
            // later sizes at 0. The checks below then fail as well instead of passing on leftover
            // values.
            const bool parsed =
                std::sscanf(f.at("frame").asString().c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w,
                            &h) == 4 &&
                std::sscanf(f.at("sourceColorRect").asString().c_str(), "{{%d,%d},{%d,%d}}", &cx,
                            &cy, &cw, &ch) == 4 &&
                std::sscanf(f.at("sourceSize").asString().c_str(), "{%d,%d}", &ow, &oh) == 2;
            EXPECT_TRUE(parsed) << name << ": a rectangle or size that does not read";
            // Touching the edge is allowed: in a texture 1024 wide, x = 1000 with w = 24 fits and
            // x = 1001 does not.
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= width && y + h <= height)
                << name << " lies outside its " << width << " x " << height << " texture";
            // The texture holds only the trimmed pixels, and sourceColorRect says where they sit
            // in the untrimmed picture. An 80 x 90 frame at {10,5} of a 100 x 100 source fits,
            // since 10 + 80 and 5 + 90 stay within 100.
            EXPECT_TRUE(cw == w && ch == h && cx >= 0 && cy >= 0 && cx + cw <= ow && cy + ch <= oh)
                << name << ": the trimmed rectangle does not fit its source";
            // The bounds check above measures w along the texture's x axis, which holds only for a
            // frame stored unrotated.
            EXPECT_FALSE(f.at("rotated").asBool()) << name;
        }
        // Returned by value, because the reference points into the local `sheet`.
        return frames;
    }
};

// Walks each skin from its cell sets through its backgrounds to its shapes. The log is checked
// last, so a complaint from the loading or from the file lookups along the way fails the test.
TEST_F(GeneratedContentTest, SkinsLoadSilentlyAndEveryFileTheyNameExists) {
    const engine::Vector<GameSkin*>& skins = DataProvider::getInstance()->getGameSkins();
    ASSERT_FALSE(skins.empty());
    for (const GameSkin* skin : skins) {
        SCOPED_TRACE(skin->getIdentifier());
        ASSERT_GE(skin->getCellSets().size(), 3u);
        for (const CellsSet* set : skin->getCellSets()) {
            SCOPED_TRACE(set->getIdentifier());
            EXPECT_EQ(set->getCellType(), "static");
            // Twelve is also the most kinds of candy a shape may use (checked below), so each set
            // has enough pictures for each shape.
            EXPECT_GE(set->getCellsCount(), 12);
            const engine::ValueMap frames =
                checkedFrames(skin->bundlePathFromRelativePath(set->getSpriteSheetFile()));
            // Equal counts together with the name lookups below catch both a missing picture and a
            // leftover one.
            EXPECT_EQ(frames.size(), static_cast<std::size_t>(set->getCellsCount()))
                << "every picture of the sheet is a candy of the set";
            for (int32_t i = 0; i < set->getCellsCount(); ++i) {
                EXPECT_EQ(frames.count(set->getCellSpriteFrameName(i)), 1u)
                    << set->getCellSpriteFrameName(i);
            }
            const engine::ValueMap& effect = set->getCellRemoveEffectDictionary();
            EXPECT_TRUE(files->isFileExist(effect.at("textureFileName").asString()));
            // A short burst: every particle leaves within the emission time, and the last one
            // is gone about 0.6 s after the candy is eaten.
            const double duration = effect.at("duration").asDouble();
            // The longest life a particle can get, as the variance may lengthen the base lifespan.
            const double life = effect.at("particleLifespan").asDouble() +
                                effect.at("particleLifespanVariance").asDouble();
            // For example, 200 particles a second for 0.1 s emit 20, enough for a maximum of 20
            // but not of 21.
            EXPECT_GE(effect.at("emissionRate").asDouble() * duration,
                      effect.at("maxParticles").asDouble());
            // Accepts 0.45 s to 0.75 s; a duration of 0.1 s with a life of 0.4 s plus 0.1 s
            // variance gives exactly 0.6 s.
            EXPECT_NEAR(duration + life, 0.6, 0.15);
        }

        ASSERT_GE(skin->getBackgrounds().size(), 4u);
        // The flags gather over all backgrounds of one skin: each skin needs at least one of
        // either kind, and one background may satisfy both.
        bool withRows = false, bottom = false;
        for (const FieldBackground* b : skin->getBackgrounds()) {
            SCOPED_TRACE(b->getIdentifier());
            EXPECT_EQ(b->getType(), "static");
            withRows = withRows || b->getRowsCount() > 0;
            bottom = bottom || b->getCellAlignmentMode() == CellAlignmentMode::BOTTOM;
            for (const std::string& picture :
                 {b->getImageFile(), b->getCellsBackgroundImageFile(),
                  b->getLineHorizontalImageFile(), b->getLineVerticalImageFile(),
                  b->getLineRightTopImageFile(), b->getLineRightBottomImageFile(),
                  b->getLineLeftTopImageFile(), b->getLineLeftBottomImageFile()}) {
                EXPECT_TRUE(files->isFileExist(skin->bundlePathFromRelativePath(picture)))
                    << picture;
            }
            // The far edges may touch the limit: a preview starting at x = 824 and 200 wide ends
            // at 1024 and passes.
            const engine::Rect& preview = b->getPreviewRect();
            EXPECT_TRUE(preview.getMinX() >= 0 && preview.getMinY() >= 0 &&
                        preview.getMaxX() <= 1024 && preview.getMaxY() <= 768);
        }
        EXPECT_TRUE(withRows) << "a background drawn for a fixed number of rows";
        EXPECT_TRUE(bottom) << "a background that stands its candies on the squares";

        ASSERT_GE(skin->getShapes().size(), 6u);
        for (const FieldShape* shape : skin->getShapes()) {
            SCOPED_TRACE(shape->getIdentifier());
            EXPECT_LE(shape->getUsedCellsCount(), 12);
            EXPECT_EQ(shape->getCellsCount() % 2, 0u) << "every square is dealt in pairs";
            // Each kind of candy needs at least one pair, so a shape using 12 kinds must have 24
            // squares or more. The cast avoids comparing signed with unsigned.
            EXPECT_GE(shape->getCellsCount(),
                      2u * static_cast<uint32_t>(shape->getUsedCellsCount()));
            EXPECT_EQ(shape->getSize(), IntegerSize(16, 10)) << "the backgrounds' grid";
        }
    }
    // The message, and with it front(), is evaluated only when the expectation fails, which means
    // that there is a first line.
    EXPECT_TRUE(files_test::LogCapture::lines().empty())
        << "first line: " << files_test::LogCapture::lines().front();
}

TEST_F(GeneratedContentTest, InterfaceSheetsHoldEveryFrameTheScreensName) {
    // Only missing frames fail here; a sheet may hold more than the lists name.
    std::vector<std::string> gameUi = {"question_mark.png", "question_mark_bad.png",
                                       "pause_icon.png",    "hints_left.png",
                                       "scores_icon.png",   "time_icon.png"};
    // One picture for each decimal digit.
    for (int i = 0; i <= 9; ++i) {
        gameUi.push_back("hints_" + std::to_string(i) + ".png");
    }
    for (int i = 1; i <= 8; ++i) {
        char name[32];
        // The number is padded to two digits, so 3 gives "smoke_03.png".
        std::snprintf(name, sizeof name, "smoke_%02d.png", i);
        gameUi.push_back(name);
    }
    const struct {
        const char* sheet;
        const char* texture;
        std::vector<std::string> frames;
    } cases[] = {
        {"game_ui.plist", "game_ui.png", gameUi},
        {"menus.plist",
         "menus.png",
         {"kreker.png",
          "kreker_bad.png",
          "music_icon.png",
          "music_icon_bad.png",
          "win_title_record.png",
          "rate_star_0.png",
          "rate_star_1.png",
          "label_main_goal.png",
          "label_line_types.png",
          "candy_button_cherry.png",
          "back_candy.png",
          "label_play.png",
          "cake_shape.png",
          "cake_background.png",
          "cake_best_score.png",
          "cake_best_time.png",
          "rope.png",
          "arrow_next.png",
          "arrow_prev.png",
          "title.png",
          "more_games.png"}},
        {"shared_elements.plist", "shared_elements.png", {"panel_border.png", "panel_drip.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        const engine::ValueMap frames = checkedFrames(c.sheet);
        // checkedFrames accepts whatever texture the sheet names as long as it reads, so the exact
        // name is compared here.
        EXPECT_EQ(files->getValueMapFromFile(c.sheet)
                      .at("metadata")
                      .asValueMap()
                      .at("textureFileName")
                      .asString(),
                  c.texture);
        for (const std::string& name : c.frames) {
            EXPECT_EQ(frames.count(name), 1u) << name;
        }
    }
    for (const char* picture :
         {"backgrounds.png", "eat_transition/eat_mask_1.png", "eat_transition/eat_mask_6.png"}) {
        EXPECT_GT(files->getFileSize(picture), 0) << picture;
    }
    EXPECT_TRUE(files_test::LogCapture::lines().empty());
}

// The samples of a 16-bit PCM WAV at 44.1 kHz (empty, with a failure, when it is not one).
std::vector<int16_t> wavSamples(const std::vector<unsigned char>& wav) {
    // Reads n bytes (at most 4) as a little-endian number, starting from the highest: 44 AC 00 00
    // gives 0xAC44 = 44100.
    const auto le = [&wav](std::size_t at, int n) {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) {
            v = (v << 8) | wav[at + static_cast<std::size_t>(i)];
        }
        return v;
    };
    // The size is tested first, so that the fixed header offsets used below exist. "WAVE" at byte
    // 8 and "fmt " at byte 12 are compared as one text.
    if (wav.size() < 44 || std::string(wav.begin(), wav.begin() + 4) != "RIFF" ||
        std::string(wav.begin() + 8, wav.begin() + 16) != "WAVEfmt ") {
        ADD_FAILURE() << "not a RIFF WAVE file";
        return {};
    }
    EXPECT_EQ(le(20, 2), 1u) << "PCM";
    EXPECT_EQ(le(24, 4), 44100u);
    EXPECT_EQ(le(34, 2), 16u) << "bits per sample";
    // The samples must follow a 16-byte format chunk directly, which puts "data" at byte 36; a
    // file with another chunk in between is refused. Bytes after the data are accepted, a data
    // size reaching past the end is not.
    if (std::string(wav.begin() + 36, wav.begin() + 40) != "data" || 44 + le(40, 4) > wav.size()) {
        ADD_FAILURE() << "no complete data chunk after the format";
        return {};
    }
    std::vector<int16_t> samples(le(40, 4) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The cast restores the sign: 0xFFFF becomes -1.
        samples[i] = static_cast<int16_t>(le(44 + 2 * i, 2));
    }
    return samples;
}

TEST_F(GeneratedContentTest, SoundsAreQuietEnoughWavsThatStartAndEndSilent) {
    for (const char* name : {"bite_1", "bite_2", "bite_3", "pair", "mistake", "win", "fail",
                             "click", "lick", "small_bell", "wood_hit"}) {
        SCOPED_TRACE(name);
        const std::vector<int16_t> s = wavSamples(bytes(std::string("sounds/") + name + ".wav"));
        // 441 values are 10 ms of one channel at 44.1 kHz. Being fatal, the check also keeps
        // front() and back() below off an empty vector.
        ASSERT_GT(s.size(), 441u);
        int peak = 0;
        for (int16_t v : s) {
            // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        }
        // Level relative to full scale: a peak of 16384 is 20 * log10(0.5), about -6.02 dB. The
        // tolerance below admits peaks from roughly 15,500 to 17,400.
        const double dbfs = 20 * std::log10(peak / 32768.0);
        EXPECT_NEAR(dbfs, -6.0, 0.5);
        EXPECT_LT(std::abs(static_cast<int>(s.front())), 200) << "a click at the start";
        EXPECT_LT(std::abs(static_cast<int>(s.back())), 200) << "a click at the end";
    }
    const std::vector<int16_t> silence = wavSamples(bytes("sounds/silence.wav"));
    // 2205 values are 50 ms of one channel. The set comparison below passes only if there are
    // samples and all of them are 0.
    EXPECT_EQ(silence.size(), 2205u);
    EXPECT_EQ(std::set<int16_t>(silence.begin(), silence.end()), std::set<int16_t>{0});
    const std::vector<unsigned char> bell = bytes("sounds/small_bell.wav");
    // The limit works out at 6615 samples.
    EXPECT_LT(wavSamples(bell).size(), 44100u * 150 / 1000) << "under 150 ms";

    const std::vector<unsigned char> music = bytes("music/game_wheel.mp3");
    ASSERT_GT(music.size(), 2u);
    // An MPEG audio frame begins with eleven set bits: a whole 0xFF and the top three bits of the
    // next byte, so FF FB passes. A file that opens with an ID3 tag does not.
    EXPECT_TRUE(music[0] == 0xFF && (music[1] & 0xE0) == 0xE0) << "starts with an MPEG frame";
    EXPECT_GT(files->getFileSize("fonts/happy_sans.ttf"), 10000);
}

class GeneratedSettingsTest : public crbtest::CRBSettingsFixture {};

TEST_F(GeneratedSettingsTest, DefaultServerSettingsGiveTheReviewRateAndTheAdMap) {
    // The search paths are set before the test reads a setting, since the expected values come
    // from the generated assets.
    useGeneratedAssets(engine::FileUtils::getInstance());
    EXPECT_EQ(settings()->getAskReviewMinRate(), 4);
    const engine::ValueMap& ad = settings()->getAdSettingsMap();
    ASSERT_EQ(ad.count("actions"), 1u);
    EXPECT_EQ(ad.at("actions").asValueMap().count("startup"), 1u);
    EXPECT_EQ(ad.count("banners"), 1u);
}

}  // namespace
}  // namespace crumbleton
