/*
 * Loads a picture through the shared texture cache and wraps it in an autoreleased sprite, or logs
 * and returns null when there is no texture. The two creators differ only in the part of the
 * texture they pass on: the whole of it, or a rectangle flipped from bottom-left to top-left
 * coordinates. Opacity arrives as a float, is held to 8 bits and is then set at once or handed to
 * a fade.
 */
#include "board/Background.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/FadeActions.h"
#include "engine/base/Log.h"
#include "engine/textures/TextureCache.h"

namespace crumbleton {

Background* Background::create(const std::string& path) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path);
    if (texture == nullptr) {
        engine::log("Background: cannot load the picture \"%s\"", path.c_str());
        return nullptr;
    }
    auto* background = new Background();
    background->initWithTexture(texture,
                                engine::Rect(engine::Vec2::ZERO, texture->getContentSize()), false);
    background->autorelease();
    return background;
}

Background* Background::create(const std::string& path, const engine::Rect& rect) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path);
    if (texture == nullptr) {
        engine::log("Background: cannot load the picture \"%s\"", path.c_str());
        return nullptr;
    }
    // The content rectangle is measured from the bottom-left corner, the texture's from the top.
    const float pictureHeight = texture->getContentSize().height;
    // With a picture 1000 high, a rectangle at y 100 and 300 high starts at 1000 - 100 - 300 = 600
    // from the top.
    const engine::Rect textureRect(rect.origin.x, pictureHeight - rect.origin.y - rect.size.height,
                                   rect.size.width, rect.size.height);
    auto* background = new Background();
    background->initWithTexture(texture, textureRect, false);
    background->autorelease();
    return background;
}

void Background::setOpacity(float opacity, bool animated) {
    // Out-of-range values (and NaN) would not convert to 8 bits; they are held to 0..255.
    const float held = std::isnan(opacity) ? 0.0f : std::clamp(opacity, 0.0f, 255.0f);
    // The fraction is dropped, so 127.9 becomes 127 for the fade and the direct call alike.
    const auto value = static_cast<std::uint8_t>(held);
    if (animated) {
        runAction(engine::FadeTo::create(kBackgroundFadeDuration, value));
    } else {
        engine::Sprite::setOpacity(value);
    }
}

}  // namespace crumbleton
