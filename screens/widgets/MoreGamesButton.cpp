/*
 * Shows a picture as a control and opens a store link when it is tapped. init builds the picture
 * and registers a touch-up-inside handler that calls openMoreGames, which logs the tap and hands
 * the link to the native helper. needsLayout centres the picture and scales it by the control's
 * state.
 */
#include "screens/widgets/MoreGamesButton.h"

#include "engine/base/Log.h"
#include "engine/math/Vec2.h"
#include "framework/services/AnalyticsManager.h"
#include "framework/services/NativeHelper.h"
#include "framework/services/StoreHelper.h"
#include "screens/widgets/WidgetFrames.h"

namespace crumbleton {

MoreGamesButton* MoreGamesButton::create() {
    auto* button = new MoreGamesButton();
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

// Anchor (0, 1) is the button's own top-left corner, so on a layer 320 high it is placed at (0,
// 320) and hangs down from the edge. With a null layer the button is still returned, but without a
// parent.
MoreGamesButton* MoreGamesButton::addToTopLeftOf(engine::Node* layer) {
    MoreGamesButton* button = create();
    if (button != nullptr && layer != nullptr) {
        button->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        button->setPosition(engine::Vec2(0.0f, layer->getContentSize().height));
        layer->addChild(button);
    }
    return button;
}

bool MoreGamesButton::init() {
    if (!Control::init()) {
        return false;
    }
    engine::SpriteFrame* frame = widgetFrame(kMenusSheet, kMoreGamesFrame);
    if (frame == nullptr) {
        engine::log("MoreGamesButton: no picture '%s'; the button stays empty", kMoreGamesFrame);
        // An empty sprite keeps _picture non-null, so addChild and needsLayout need no special
        // case.
        _picture = engine::Sprite::create();
    } else {
        _picture = engine::Sprite::createWithSpriteFrame(frame);
        setContentSize(frame->getOriginalSize());
    }
    addChild(_picture.get());
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    addTargetWithActionForControlEvents(
        this, [this](Ref*, EventType) { openMoreGames(); }, EventType::TOUCH_UP_INSIDE);
    // Must follow the creation of the picture and the content size, since the centre is worked out
    // from both.
    needsLayout();
    return true;
}

std::string MoreGamesButton::getMoreGamesURL() {
    return framework::StoreHelper::getInstance()->getURL(
        framework::StoreHelper::kURLDeveloperApps);
}

bool MoreGamesButton::openMoreGames() {
    // Logged before the link is tried, so taps whose link fails to open are counted too.
    framework::AnalyticsManager::getInstance()->logEvent(framework::kAnalyticsCategoryApplication,
                                                         kEventMoreGames);
    const std::string url = getMoreGamesURL();
    if (url.empty() || !framework::NativeHelper::getInstance()->openURL(url)) {
        engine::log("MoreGamesButton: the more-games link '%s' could not be opened", url.c_str());
        return false;
    }
    return true;
}

void MoreGamesButton::needsLayout() {
    if (!_picture) {
        return;  // not initialised yet
    }
    const engine::Size& size = getContentSize();
    _picture->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    const bool pressed = getState() == State::HIGHLIGHTED;
    _picture->setScale(pressed ? kPressedScale : 1.0f);
}

}  // namespace crumbleton
