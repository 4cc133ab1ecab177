/*
 * Draws a labelled test strip at a given rectangle and counts the touches that begin on it. The
 * shapes and the text scale with the strip's height, within limits, so that small and large
 * requests both stay readable. The touch listener is attached last and tests against the node's
 * content size, which is therefore set from the frame first.
 */
#include "plugins/desktop/SandboxAdBanner.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "plugins/desktop/SandboxAdStyle.h"

namespace plugins {

namespace style = sandbox_ad_style;

namespace {
constexpr float kBorder = 3.0f;
}  // namespace

SandboxAdBanner* SandboxAdBanner::create(const std::string& identifier, const engine::Rect& frame,
                                         const std::string& fontFile) {
    auto* banner = new SandboxAdBanner();
    if (!banner->initWithFrame(identifier, frame, fontFile)) {
        delete banner;
        return nullptr;
    }
    banner->autorelease();
    return banner;
}

bool SandboxAdBanner::initWithFrame(const std::string& identifier, const engine::Rect& frame,
                                    const std::string& fontFile) {
    if (!init()) {
        return false;
    }
    _identifier = identifier;
    // With the anchor at the lower left corner, the frame's origin can be used as the position
    // unchanged.
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    setPosition(frame.origin);
    setContentSize(frame.size);
    const float width = frame.size.width;
    const float height = frame.size.height;
    // Half the height is the largest radius that fits: a strip 50 high gets 12, one 16 high gets
    // 8.
    const float radius = std::min(12.0f, height / 2.0f);

    engine::Node* strip = style::createRoundedPanel(frame.size, style::kLemon, radius, kBorder,
                                                    style::kChocolate);
    strip->setPosition(engine::Vec2(width / 2.0f, height / 2.0f));
    addChild(strip);

    // Candies at both ends, when the strip is long enough for them beside the text.
    const float dot = std::clamp(height * 0.5f, 8.0f, 40.0f);
    // A strip of 320 by 50 passes, since 50 * 6 = 300, and has its candies at x = 28 and x = 292.
    if (width >= height * 6.0f) {
        const engine::Color3B colors[] = {style::kCherry, style::kMint};
        const float xs[] = {height / 2.0f + kBorder, width - height / 2.0f - kBorder};
        for (int i = 0; i < 2; ++i) {
            engine::Node* candy = style::createDot(dot, colors[i]);
            candy->setPosition(engine::Vec2(xs[i], height / 2.0f));
            addChild(candy);
        }
    }

    // A height of 50 gives a font size of 24; below about 21 the size stays at 10, and above 62.5
    // at 30.
    const float fontSize = std::clamp(height * 0.48f, 10.0f, 30.0f);
    engine::Label* title = style::createLabel(kTitle, fontFile, fontSize, style::kChocolate);
    title->setPosition(engine::Vec2(width / 2.0f, height / 2.0f));
    addChild(title);

    listenToTouches();
    return true;
}

void SandboxAdBanner::listenToTouches() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // The touch is brought into the banner's own space, so the box starts at zero wherever the
        // banner or its parents are placed.
        const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
        const engine::Rect box(0.0f, 0.0f, getContentSize().width, getContentSize().height);
        // Returning false leaves the touch unclaimed, so it goes on to other listeners.
        if (!box.containsPoint(local)) {
            return false;
        }
        // Counted when the touch begins, so a finger that slides off before lifting still counts.
        ++_tapCount;
        engine::log("Sandbox ads: the test banner \"%s\" was tapped", _identifier.c_str());
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

}  // namespace plugins
