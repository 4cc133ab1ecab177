#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "board/GameField.h"
#include "content/DataProvider.h"
#include "content/FieldShape.h"
#include "content/GameSkin.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/files/FilesTestSupport.h"
#include "engine/math/Rect.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlImageCodec.h"
#include "engine/support/EngineFixture.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "game/types/IntegerPoint.h"
#include "game/types/RemoveCellPath.h"

#ifndef CRUMBLETON_ASSETS_DIR
#error "CRUMBLETON_ASSETS_DIR names the build's generated assets folder"
#endif

namespace boardtest {

// One frame of the virtual clock.
inline constexpr float kFrame = 1.0f / 60.0f;

// A joining line through `points`, in order.
inline crumbleton::RemoveCellPath line(std::initializer_list<crumbleton::IntegerPoint> points) {
    crumbleton::RemoveCellPath path;
    for (const crumbleton::IntegerPoint& point : points) {
        path.points[static_cast<std::size_t>(path.count++)] = point;
    }
    return path;
}

// A skin whose shapes a test chooses: the real skin's backgrounds and candy sets with shapes
// made from layout texts, so that malformed shapes can be tried on real pictures.
class FixtureSkin : public crumbleton::GameSkin {
public:
    // A skin read from `dictionary` with `basePath`, whose shapes are `shapes` (autoreleased).
    static FixtureSkin* create(const engine::ValueMap& dictionary, const std::string& basePath) {
        auto* skin = new FixtureSkin();
        if (!skin->initWithDictionary(dictionary, basePath)) {
            delete skin;
            return nullptr;
        }
        skin->autorelease();
        return skin;
    }
    const engine::Vector<crumbleton::FieldShape*>& getShapes() const override {
        return _fixtureShapes;
    }
    // Adds a shape from its layout text; returns its index.
    uint32_t addShape(const std::string& id, const std::string& layout, int32_t usedCount) {
        engine::ValueMap dictionary;
        dictionary["id"] = engine::Value(id);
        dictionary["csv"] = engine::Value(id + ".csv");
        dictionary["used-count"] = engine::Value(usedCount);
        crumbleton::FieldShape* shape =
            crumbleton::FieldShape::createWithLayout(dictionary, layout);
        EXPECT_NE(shape, nullptr) << id;
        _fixtureShapes.pushBack(shape);
        return static_cast<uint32_t>(_fixtureShapes.size() - 1);
    }

private:
    FixtureSkin() = default;
    engine::Vector<crumbleton::FieldShape*> _fixtureShapes;
};

// A full rectangle of `width` x `height` squares as layout text.
inline std::string rectangleLayout(int width, int height) {
    std::string text;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            text += x == 0 ? "1" : ";1";
        }
        text += y + 1 < height ? "\r" : "";
    }
    return text;
}

// The rectangle a sprite's drawn quad covers in the space of `ancestor`.
inline engine::Rect quadIn(const engine::Sprite* sprite, const engine::Node* ancestor) {
    const engine::Rect quad = sprite->getQuadRect();
    const engine::Vec2 a = ancestor->convertToNodeSpace(sprite->convertToWorldSpace(quad.origin));
    const engine::Vec2 b = ancestor->convertToNodeSpace(sprite->convertToWorldSpace(
        engine::Vec2(quad.origin.x + quad.size.width, quad.origin.y + quad.size.height)));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                        std::abs(b.y - a.y));
}

// The folder the build generates the assets into.
inline constexpr const char* kAssets = CRUMBLETON_ASSETS_DIR "/";
// The generated skin's folder, relative to the search paths.
inline constexpr const char* kSkinFolder = "skins/sweetshop/";

// Fresh file utilities finding the generated assets as the game does (the assets folder, then
// "images" with the "hd" pictures), PNG decoding through SDL_image and no content store.
inline engine::FileUtils* useGeneratedAssets() {
    crumbleton::DataProvider::destroyInstance();
    engine::FileUtils::destroyInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({kAssets, std::string(kAssets) + "images/"});
    files->setSearchResolutionsOrder({"hd"});
    engine::Platform::setImageCodec(&engine::SdlImageCodec::shared());
    return files;
}

// Empties both caches and drops the content store, the codec and the file utilities.
inline void dropGeneratedAssets() {
    engine::TextureCache::getInstance()->waitForQuit();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::Platform::setImageCodec(nullptr);
    crumbleton::DataProvider::destroyInstance();
    engine::FileUtils::destroyInstance();
}

// The generated skin as the content store loads it, or null.
inline crumbleton::GameSkin* generatedSkin() {
    const auto& skins = crumbleton::DataProvider::getInstance()->getGameSkins();
    return skins.empty() ? nullptr : skins.at(0);
}

// The generated skin's description with shapes the test adds (autoreleased), or null.
inline FixtureSkin* fixtureSkin() {
    return FixtureSkin::create(engine::FileUtils::getInstance()->getValueMapFromFile(
                                   std::string(kSkinFolder) + "sweetshop.plist"),
                               kSkinFolder);
}

// A field on `skin` with the given choice (autoreleased).
inline crumbleton::GameField* field(crumbleton::GameSkin* skin, uint32_t background, uint32_t cells,
                                    uint32_t shape) {
    crumbleton::GameField* result = crumbleton::GameField::create();
    result->setSkin(skin);
    result->setBackgroundIndex(background);
    result->setCellsSetIndex(cells);
    result->setShapeIndex(shape);
    return result;
}

// Whether a collected log line contains `text`.
inline bool logged(const std::string& text) {
    return files_test::LogCapture::contains(text);
}

// The generated assets, both caches emptied around the test and a running scene to put nodes
// in; log lines are collected.
class BoardPiecesTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        files = useGeneratedAssets();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->step(kFrame);  // the scene enters at the end of its first frame
    }
    void TearDown() override {
        scene = nullptr;
        EngineTest::TearDown();
        dropGeneratedAssets();
    }
    // Runs `seconds` of the virtual clock in whole frames.
    static void run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
            director()->step(kFrame);
        }
    }

    files_test::LogCapture capture;
    engine::FileUtils* files = nullptr;
    engine::RefPtr<engine::Scene> scene;
};

}  // namespace boardtest
