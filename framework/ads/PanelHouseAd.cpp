/*
 * Builds the house-ad panel from its layout, fits it around the ad's picture and reacts to taps.
 * createFromCCBI drives the reader, which calls back to bind the members, resolve the close
 * selector and, through onNodeLoaded, attach the touch listener. setBannerTexture then sizes the
 * picture, frame and close button together. The close button, the back key and a tap on the
 * picture all leave through close, which needs a container to act on.
 */
#include "framework/ads/PanelHouseAd.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/layout/CustomClassLoader.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "framework/ads/PanelBackground.h"
#include "framework/services/AnalyticsManager.h"
#include "framework/services/NativeHelper.h"
#include "framework/settings/ResourcesManager.h"
#include "framework/ui/ModalPanelContainer.h"

namespace framework {

namespace {

// The loaders are registered under these two names, so the layout has to use the same strings as
// its custom classes.
constexpr const char* kPanelClassName = "PanelHouseAd";
constexpr const char* kBackgroundClassName = "PanelBackground";
constexpr const char* kBorderSheet = "shared_elements.plist";
constexpr const char* kBorderFrame = "panel_border.png";

}  // namespace

PanelHouseAd* PanelHouseAd::create() {
    auto* panel = new PanelHouseAd();
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

PanelHouseAd* PanelHouseAd::createFromCCBI() {
    // This has to come before the layout is read: PanelBackground::init takes the shared border
    // picture at the moment the node is built.
    PanelBackground::setBorderFrame(
        ResourcesManager::getInstance()->getSpriteFrame(kBorderSheet, kBorderFrame, false));
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::getInstance();
    library->registerNodeLoader(
        kPanelClassName, engine::CustomClassLoader<PanelHouseAd, engine::NodeLoader>::create());
    library->registerNodeLoader(
        kBackgroundClassName,
        engine::CustomClassLoader<PanelBackground, engine::NodeLoader>::create());
    engine::LayoutReader reader(library);
    engine::Node* root = reader.readNodeGraphFromFile(kLayoutFile);
    // The two loaders are registered just for this read and are removed before any of the early
    // returns below.
    library->unregisterNodeLoader(kPanelClassName);
    library->unregisterNodeLoader(kBackgroundClassName);

    // The cast also yields null for a null root, so one test covers both an unreadable layout and
    // a root of another class.
    auto* panel = dynamic_cast<PanelHouseAd*>(root);
    if (!panel) {
        engine::log("House ad panel: %s is missing or its root is not a %s", kLayoutFile,
                    kPanelClassName);
        return nullptr;
    }
    if (!panel->_sprBanner || !panel->_pbBorder || !panel->_btnClose) {
        engine::log("House ad panel: %s does not bind sprBanner, pbBorder and btnClose",
                    kLayoutFile);
        return nullptr;
    }
    return panel;
}

// The listener's callbacks capture this panel as a raw pointer, so it is removed from the
// dispatcher first. The panel's references to the texture and the sprite, and then its children,
// must go before the cleanup at the end, or the texture would still count as used.
PanelHouseAd::~PanelHouseAd() {
    if (_bannerListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            _bannerListener.get());
    }
    _bannerListener = nullptr;
    _bannerTexture = nullptr;
    _sprBanner = nullptr;
    _pbBorder = nullptr;
    _btnClose = nullptr;
    removeAllChildren();
    // The banner's picture was the texture's last user besides the cache.
    ResourcesManager::getInstance()->cleanupUnusedTextures();
}

bool PanelHouseAd::init() {
    if (!ModalPanelContent::init()) {
        return false;
    }
    setBackButtonName(kBackButtonName);
    return true;
}

// Binds the three named nodes when the layout targets this panel. A node of the wrong type leaves
// the member null and returns false; other targets and names go to the base class. createFromCCBI
// checks afterwards that all three were bound.
bool PanelHouseAd::onAssignCCBMemberVariable(engine::Ref* target, const std::string& name,
                                             engine::Node* node) {
    if (target != this) {
        return ModalPanelContent::onAssignCCBMemberVariable(target, name, node);
    }
    if (name == "sprBanner") {
        _sprBanner = dynamic_cast<engine::Sprite*>(node);
        return _sprBanner != nullptr;
    }
    if (name == "pbBorder") {
        _pbBorder = dynamic_cast<PanelBackground*>(node);
        return _pbBorder != nullptr;
    }
    if (name == "btnClose") {
        _btnClose = dynamic_cast<engine::Control*>(node);
        return _btnClose != nullptr;
    }
    return ModalPanelContent::onAssignCCBMemberVariable(target, name, node);
}

// The panel has no menu items, so each selector gets an empty handler.
engine::SelectorResolver::MenuItemHandler PanelHouseAd::onResolveCCBCCMenuItemSelector(
    engine::Ref*, const std::string&) {
    return {};
}

engine::Control::Handler PanelHouseAd::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    // The handler holds a raw pointer to this panel, so it must not be called after the panel is
    // gone.
    if (target == this && selectorName == "actionClose") {
        return [this](engine::Ref* sender, engine::Control::EventType event) {
            actionClose(sender, event);
        };
    }
    return {};
}

void PanelHouseAd::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    if (!_sprBanner) {
        return;
    }
    // The layout's design points already follow the window's scale (the director's
    // letter-box), so the close button keeps the size the layout gives it.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, and onTouchEnded is called only for claimed touches. The
    // point is converted to the sprite's own space, which undoes the scale set by
    // setBannerTexture, so it is compared with the unscaled content size.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 local = _sprBanner->convertToNodeSpace(touch->getLocation());
        const engine::Size& size = _sprBanner->getContentSize();
        return engine::Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local);
    };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { openAd(); };
    _bannerListener = listener;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, _sprBanner.get());
}

void PanelHouseAd::afterPresent(bool animated, AppearenceReason reason) {
    // There is no listener when onNodeLoaded ran without a banner.
    if (_bannerListener) {
        _bannerListener->setSwallowTouches(true);
    }
    ModalPanelContent::afterPresent(animated, reason);
}

void PanelHouseAd::onBackButton() {
    close();
}

void PanelHouseAd::actionClose(engine::Ref*, engine::Control::EventType) {
    close();
}

void PanelHouseAd::close() {
    // Without a container, as before the panel is presented, closing does nothing.
    if (ModalPanelContainer* container = getContainer()) {
        container->popOrDismiss(true);
    }
}

void PanelHouseAd::openAd() {
    // Kept alive while the container lets go of it.
    engine::RefPtr<PanelHouseAd> self(this);
    NativeHelper::getInstance()->openURL(_url);
    close();
    AnalyticsManager::getInstance()->logEvent("application", "open_house_ad");
}

// The texture is stored even when the method returns early. A null or empty texture, or a missing
// banner, leaves the present picture and layout as they are.
void PanelHouseAd::setBannerTexture(engine::Texture2D* texture) {
    _bannerTexture = texture;
    if (!texture || !_sprBanner) {
        return;
    }
    const engine::Size textureSize = texture->getContentSize();
    // Both sides must be positive because the aspect ratio and the scales below divide by them.
    if (textureSize.width <= 0.0f || textureSize.height <= 0.0f) {
        return;
    }
    _sprBanner->setTexture(texture);
    _sprBanner->setTextureRect(engine::Rect(0.0f, 0.0f, textureSize.width, textureSize.height));

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The frame is taken off both sides: a window of 1000 x 600 leaves 690 x 410 for the picture.
    const engine::Size area(kWindowShare * window.width - 2.0f * kBorderWidth,
                            kWindowShare * window.height - 2.0f * kBorderWidth);
    const float aspect = textureSize.width / textureSize.height;
    engine::Size fitted;
    // A picture wider in shape than the area is limited by width, any other by height. In an area
    // of 690 x 410 (ratio about 1.68), a texture of 1024 x 512 (ratio 2) becomes 690 x 345 and one
    // of 512 x 512 becomes 410 x 410.
    if (aspect > area.width / area.height) {
        fitted = engine::Size(area.width, area.width / aspect);
    } else {
        fitted = engine::Size(area.height * aspect, area.height);
    }
    // Read before setContentSize overwrites it; the close button is moved by the difference
    // between the old and new sizes.
    const engine::Size oldSize = getContentSize();
    const engine::Size panelSize(fitted.width + 2.0f * kBorderWidth,
                                 fitted.height + 2.0f * kBorderWidth);
    setContentSize(panelSize);
    if (_pbBorder) {
        _pbBorder->setPosition(engine::Vec2(0.0f, 0.0f));
        _pbBorder->setContentSize(panelSize);
    }
    _sprBanner->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    _sprBanner->setPosition(engine::Vec2(kBorderWidth, kBorderWidth));
    _sprBanner->setScaleX(fitted.width / textureSize.width);
    _sprBanner->setScaleY(fitted.height / textureSize.height);
    if (_btnClose) {
        const engine::Vec2 at = _btnClose->getPosition();
        // Growing from 300 x 200 to 700 x 355 moves the button by (400, 155), which keeps its
        // distance to the top-right corner. Each call starts from the size the last one left, so
        // repeated calls do not drift.
        _btnClose->setPosition(engine::Vec2(at.x + panelSize.width - oldSize.width,
                                            at.y + panelSize.height - oldSize.height));
    }
    // The container centres its content by its size.
    if (ModalPanelContainer* container = getContainer()) {
        container->updateContentPosition();
    }
}

}  // namespace framework
