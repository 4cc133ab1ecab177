// Particle descriptions and 9-slice pictures loaded from files through the texture caches.
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Scale9Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/textures/TexturesTestSupport.h"

namespace {

using engine::ParticleSystem;
using engine::Scale9Sprite;
using engine::Size;

// Wraps key and value elements in the smallest property list needed, so each test writes just the
// entries it is about.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body +
           "</dict></plist>\n";
}

class ParticleAndPanelFilesTest : public texturestest::TexturesTest {
protected:
    // Collects log lines for the length of a test, so that failures which are reported but not
    // fatal can be checked.
    files_test::LogCapture logs;
};

TEST_F(ParticleAndPanelFilesTest, ATextureFileIsResolvedInTheDescriptionsFolder) {
    // Two pictures share a file name but differ in size, so the size of the loaded texture tells
    // which folder was used.
    write("effects/spark.png", texturestest::FakeImageCodec::picture(4, 6));
    write("spark.png", texturestest::FakeImageCodec::picture(9, 9));
    write("effects/eat.plist",
          plist("<key>maxParticles</key><integer>12</integer>"
                "<key>particleLifespan</key><real>0.5</real>"
                "<key>textureFileName</key><string>spark.png</string>"
                "<key>blendFuncSource</key><integer>770</integer>"
                "<key>blendFuncDestination</key><integer>1</integer>"));
    ParticleSystem* system = ParticleSystem::create("effects/eat.plist");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelSize(), Size(4, 6)) << "not the spark.png at the root";
    // The cache key is the full path of the file, and the system must hold the cached texture
    // itself.
    EXPECT_EQ(system->getTexture(), textures()->getTextureForKey(dir / "effects/spark.png"));
    EXPECT_EQ(system->getTotalParticles(), 12);
    // No rate is given, so it follows from capacity and life: 12 / 0.5 = 24 per second.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 24.0f);
    EXPECT_EQ(system->getBlendMode(), engine::BlendMode::ADDITIVE);

    // A dictionary given directly resolves in the folder passed with it.
    engine::ValueMap dictionary{{"textureFileName", engine::Value("spark.png")}};
    ParticleSystem* direct = ParticleSystem::createWithDictionary(dictionary, dir / "effects/");
    ASSERT_NE(direct->getTexture(), nullptr);
    // The same pointer, not an equal picture: both systems share one cached texture.
    EXPECT_EQ(direct->getTexture(), system->getTexture());
}

// A missing description leaves nothing to build, so the result is null. A missing texture still
// gives a system, just without a picture.
TEST_F(ParticleAndPanelFilesTest, MissingFilesGiveNullOrNoTextureWithALogLine) {
    EXPECT_EQ(ParticleSystem::create("effects/none.plist"), nullptr);
    EXPECT_TRUE(logs.contains("effects/none.plist"));

    write("effects/lost.plist",
          plist("<key>maxParticles</key><integer>5</integer>"
                "<key>textureFileName</key><string>gone.png</string>"));
    ParticleSystem* system = ParticleSystem::create("effects/lost.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTexture(), nullptr);
    EXPECT_TRUE(logs.contains("gone.png"));
}

TEST_F(ParticleAndPanelFilesTest, NineSliceSpritesComeFromPicturesAndCachedFrames) {
    write("ui/panel.png", texturestest::FakeImageCodec::picture(30, 60));
    // These insets leave caps of 5 on every side of the 30 x 60 picture, so at 200 x 100 all nine
    // pieces have an area.
    Scale9Sprite* fromFile = Scale9Sprite::create("ui/panel.png", engine::Rect(5, 5, 20, 50));
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size(30, 60));
    fromFile->setPreferredSize(Size(200, 100));
    EXPECT_EQ(fromFile->pieces().size(), 9u);

    // Supplies the sheet for a frame registered under a name, which the sprite below looks up
    // without touching a file of that name.
    engine::Texture2D* sheet = textures()->addImage("ui/panel.png");
    frames()->addSpriteFrame(engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 12, 12)),
                             "button.png");
    Scale9Sprite* fromFrame = Scale9Sprite::createWithSpriteFrameName("button.png");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getContentSize(), Size(12, 12));
    EXPECT_EQ(fromFrame->getSpriteFrame()->getTexture(), sheet);
}

}  // namespace
