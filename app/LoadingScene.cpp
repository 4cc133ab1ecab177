/*
 * Draws a loading screen from one generated disc texture and two labels, and turns progress
 * reports into drops that fill from left to right. Building the scene lays four tinted copies of
 * the disc at each place in the row and keeps the drop and its highlight under the same index in
 * two parallel lists. A progress report becomes a target number of filled drops, and the drops
 * between the current count and that target are filled one by one. The count only grows, so a drop
 * is filled and animated once.
 */
#include "app/LoadingScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/actions/EaseActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/math/Color.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Image.h"
#include "engine/textures/TextureCache.h"

namespace crumbleton {

namespace {

constexpr const char* kFont = "fonts/happy_sans.ttf";
constexpr const char* kDropTextureKey = "loading_scene/drop";
// Side of the generated picture, and also the divisor that turns a wanted diameter into a sprite
// scale: 46 / 64 gives 0.71875.
constexpr int kDropPixels = 64;
constexpr float kDropDiameter = 46.0f;
constexpr float kDropSpacing = 66.0f;
constexpr float kRowY = 330.0f;

// The art direction's palette.
constexpr engine::Color4B kCream{255, 243, 214, 255};
constexpr engine::Color3B kChocolate{74, 44, 29};
constexpr engine::Color3B kMilk{247, 230, 207};
constexpr engine::Color3B kCandyColours[] = {
    {232, 52, 78},   // cherry
    {255, 138, 31},  // tangerine
    {255, 210, 63},  // lemon
    {61, 220, 151},  // mint
    {59, 167, 255},  // sky
    {142, 92, 247},  // grape
    {255, 111, 181}, // bubblegum
    {217, 144, 47},  // caramel
};

// A white disc with a soft edge, tinted by the sprites that show it.
engine::Texture2D* dropTexture() {
    // The finished picture stays in the texture cache under its key, so a later loading scene
    // reuses it instead of computing the pixels again.
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    if (engine::Texture2D* made = cache->getTextureForKey(kDropTextureKey)) {
        return made;
    }
    engine::Image image = engine::Image::blank(kDropPixels, kDropPixels);
    // With 64 pixels the centre is 32 and the radius 31; the pixel left free on each side keeps
    // the soft edge from being cut off by the border.
    const float centre = static_cast<float>(kDropPixels) * 0.5f;
    const float radius = centre - 1.0f;
    for (int y = 0; y < kDropPixels; ++y) {
        for (int x = 0; x < kDropPixels; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre;
            const float dy = static_cast<float>(y) + 0.5f - centre;
            // Alpha falls from full to none across one pixel around the radius: a distance of 30.5
            // or less gives 1, 31 gives 0.5, and 31.5 or more gives 0.
            const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            std::uint8_t* pixel = image.pixels.data() + image.offsetOf(x, y);
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return cache->addImage(image, kDropTextureKey);
}

engine::Sprite* disc(engine::Texture2D* texture, float diameter, const engine::Color3B& colour,
                     std::uint8_t opacity) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    sprite->setScale(diameter / static_cast<float>(kDropPixels));
    sprite->setColor(colour);
    sprite->setOpacity(opacity);
    return sprite;
}

engine::Label* label(const char* text, float size, const engine::Vec2& at) {
    engine::Label* made = engine::Label::createWithTTF(text, kFont, size);
    // Without a label the callers add nothing, so a font that fails to load costs the text but not
    // the scene.
    if (made != nullptr) {
        made->setColor(kChocolate);
        made->enableShadow();
        made->setPosition(at);
    }
    return made;
}

}  // namespace

LoadingScene* LoadingScene::create() {
    auto* scene = new LoadingScene();
    if (!scene->init()) {
        // The scene joins the autorelease pool only after init succeeds, so a failed one has to be
        // deleted here.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool LoadingScene::init() {
    if (!Scene::init()) {
        return false;
    }
    engine::Texture2D* texture = dropTexture();
    if (texture == nullptr) {
        return false;
    }
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    // The order -1 puts the background behind the children added below with the default order.
    addChild(engine::LayerColor::create(kCream, size.width, size.height), -1);
    if (engine::Label* title = label("Crumbleton", 104.0f, {size.width * 0.5f, 470.0f})) {
        addChild(title);
    }
    if (engine::Label* loading = label("Loading...", 34.0f, {size.width * 0.5f, 240.0f})) {
        addChild(loading);
    }
    // Eight drops have seven gaps, 7 * 66 = 462, so the first drop sits 231 left of the centre and
    // the row is centred at whatever width the director reports.
    const float rowWidth = kDropSpacing * static_cast<float>(kDropCount - 1);
    for (std::size_t i = 0; i < kDropCount; ++i) {
        const engine::Vec2 at(size.width * 0.5f - rowWidth * 0.5f + kDropSpacing * static_cast<float>(i),
                              kRowY);
        // A soft chocolate shadow below, an outline ring, the drop and its highlight.
        engine::Sprite* shadow = disc(texture, kDropDiameter, kChocolate, 60);
        shadow->setPosition(at + engine::Vec2(0.0f, -4.0f));
        addChild(shadow);
        // The ring is 52 across under a drop of 46, which leaves an outline 3 wide all round. It
        // has to be added before the drop, or it would cover it.
        engine::Sprite* ring = disc(texture, kDropDiameter + 6.0f, kChocolate, 200);
        ring->setPosition(at);
        addChild(ring);
        engine::Sprite* drop = disc(texture, kDropDiameter, kMilk, 255);
        drop->setPosition(at);
        addChild(drop);
        _drops.pushBack(drop);
        engine::Sprite* highlight = disc(texture, kDropDiameter * 0.3f, {255, 255, 255}, 190);
        highlight->setPosition(at + engine::Vec2(-kDropDiameter * 0.2f, kDropDiameter * 0.2f));
        // Hidden while the drop is empty; fillDrop shows it.
        highlight->setVisible(false);
        addChild(highlight);
        _highlights.pushBack(highlight);
    }
    return true;
}

void LoadingScene::setProgress(std::size_t loaded, std::size_t count) {
    // Integer division rounds down, so 3 of 10 gives 3 * 8 / 10 = 2 drops, and the last one fills
    // only when loaded reaches count. The minimum keeps the index inside the lists if loaded
    // exceeds count, and a report lower than an earlier one changes nothing.
    const std::size_t target =
        count == 0 ? kDropCount : std::min(kDropCount, loaded * kDropCount / count);
    while (_filled < target) {
        fillDrop(_filled++);
    }
}

void LoadingScene::fillDrop(std::size_t index) {
    engine::Sprite* drop = _drops.at(index);
    drop->setColor(kCandyColours[index % std::size(kCandyColours)]);
    _highlights.at(index)->setVisible(true);
    // Read before the animation starts, as the size to come back to: 0.71875 grows to about 0.848
    // and bounces back. Since a drop is filled once, no earlier pop can be running and distort
    // this value.
    const float scale = drop->getScale();
    drop->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.08f, scale * 1.18f),
        engine::EaseBounceOut::create(engine::ScaleTo::create(0.25f, scale))));
}

}  // namespace crumbleton
