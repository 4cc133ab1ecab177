/*
 * Shows a full-screen test ad: a dimmed screen with a card on it, and for the video kinds a
 * countdown that has to run out before the ad can be closed. The kind is settled first and decides
 * the artwork, the status text and whether there is a countdown. Entering the scene starts two
 * timers, one for the number and one for the bar. When the number reaches zero the finish callback
 * runs and the close button appears. The button and the back key share one closing path, which
 * takes the ad off its parent before it runs the close callback.
 */
#include "plugins/desktop/SandboxAdFullScreen.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/LayerColor.h"
#include "plugins/desktop/SandboxAdStyle.h"

namespace plugins {

namespace style = sandbox_ad_style;

namespace {

// Two keys, so that the timers can be stopped by name; the first one also tells onEnter whether
// the countdown is already scheduled.
constexpr const char* kCountdownKey = "sandbox_ad_countdown";
constexpr const char* kProgressKey = "sandbox_ad_progress";
// The card's size on the 1024 × 768 design screen (smaller screens shrink it).
constexpr float kCardWidth = 760.0f;
constexpr float kCardHeight = 540.0f;
constexpr float kCardMargin = 24.0f;
// Opacity of the chocolate that dims the screen around the card.
constexpr std::uint8_t kBackdropOpacity = 230;

const char* titleOf(AdCreativeKind kind) {
    switch (kind) {
        case AdCreativeKind::kVideo:
            return "TEST AD \u2014 video";
        case AdCreativeKind::kRewardedVideo:
            return "TEST AD \u2014 rewarded video";
        default:
            return "TEST AD \u2014 interstitial";
    }
}

engine::Vec2 centreOf(const engine::Node* node) {
    return engine::Vec2(node->getContentSize().width / 2.0f, node->getContentSize().height / 2.0f);
}

}  // namespace

SandboxAdFullScreen* SandboxAdFullScreen::create(AdCreativeKind kind, const std::string& identifier,
                                                 const std::string& networkName,
                                                 const std::string& fontFile) {
    auto* creative = new SandboxAdFullScreen();
    if (!creative->initWithKind(kind, identifier, networkName, fontFile)) {
        delete creative;
        return nullptr;
    }
    creative->autorelease();
    return creative;
}

bool SandboxAdFullScreen::initWithKind(AdCreativeKind kind, const std::string& identifier,
                                       const std::string& networkName,
                                       const std::string& fontFile) {
    if (!init()) {
        return false;
    }
    // Any kind other than the two videos is stored as an interstitial, so the later checks need to
    // tell apart just three values.
    _kind = kind == AdCreativeKind::kVideo || kind == AdCreativeKind::kRewardedVideo
                ? kind
                : AdCreativeKind::kInterstitial;
    _identifier = identifier;
    _fontFile = fontFile;
    // Set before the card is built, because the countdown labels print this number as they are
    // created.
    _secondsLeft = _kind == AdCreativeKind::kInterstitial ? 0 : kVideoCountdownSeconds;

    const engine::Director* director = engine::Director::getInstance();
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    // The visible area need not start at zero, so the node is moved to its origin and the children
    // can count from (0, 0).
    setPosition(director->getVisibleOrigin());
    setContentSize(director->getVisibleSize());

    engine::LayerColor* backdrop = engine::LayerColor::create(
        engine::Color4B(style::kChocolate.r, style::kChocolate.g, style::kChocolate.b,
                        kBackdropOpacity),
        getContentSize().width, getContentSize().height);
    addChild(backdrop);
    buildCard(networkName);
    listenToTouches();
    return true;
}

void SandboxAdFullScreen::buildCard(const std::string& networkName) {
    const engine::Size screen = getContentSize();
    // On a 1024 by 768 screen the card keeps its 760 by 540. On a 480 by 320 one it becomes 432 by
    // 272, the screen less 24 on each side.
    const engine::Size cardSize(std::min(kCardWidth, screen.width - 2 * kCardMargin),
                                std::min(kCardHeight, screen.height - 2 * kCardMargin));
    const engine::Vec2 middle = centreOf(this);

    // Added before the card and moved 10 down, so that it shows as a rim below the card's lower
    // edge.
    engine::Node* shadow = style::createRoundedPanel(cardSize, style::kChocolate, 28.0f);
    shadow->setOpacity(110);
    shadow->setPosition(middle + engine::Vec2(0.0f, -10.0f));
    addChild(shadow);
    engine::Node* card =
        style::createRoundedPanel(cardSize, style::kMilk, 28.0f, 4.0f, style::kCocoa);
    card->setPosition(middle);
    addChild(card);

    // Everything else is laid out in the card's own space, from its top edge down.
    const float w = cardSize.width;
    // The offsets below are subtracted from this edge. On a card 540 high the title is centred at
    // 422, the artwork at 245 (from 140 to 350) and the status line at 116, above the close
    // button, which takes up 28 to 88.
    const float top = cardSize.height;

    // The warning tape with its "TEST AD" badge says at a glance that nothing here is real.
    engine::Sprite* tape = style::createWarningTape(engine::Size(w - 56.0f, 40.0f));
    tape->setPosition(engine::Vec2(w / 2.0f, top - 44.0f));
    card->addChild(tape);
    // Shares the tape's centre and is added after it, so the badge covers the middle of the tape.
    engine::Node* badge = style::createRoundedPanel(engine::Size(210.0f, 48.0f), style::kCherry, 24.0f);
    badge->setPosition(engine::Vec2(w / 2.0f, top - 44.0f));
    card->addChild(badge);
    engine::Label* badgeText = style::createLabel("TEST AD", _fontFile, 30.0f, style::kCream);
    badgeText->setPosition(centreOf(badge));
    badge->addChild(badgeText);

    engine::Label* title = style::createLabel(titleOf(_kind), _fontFile, 44.0f, style::kChocolate);
    title->setPosition(engine::Vec2(w / 2.0f, top - 118.0f));
    card->addChild(title);
    engine::Label* subtitle = style::createLabel(
        "Sandbox network \u00b7 " + networkName + " \u00b7 nothing real is shown", _fontFile, 20.0f,
        style::kCocoa);
    subtitle->setPosition(engine::Vec2(w / 2.0f, top - 162.0f));
    card->addChild(subtitle);

    const bool video = _kind != AdCreativeKind::kInterstitial;
    // The artwork is 560 wide on the full card, since 760 - 80 = 680 is more than that; on a card
    // 432 wide it shrinks to 352. Both art builders read this width back from the node.
    engine::Node* area = style::createRoundedPanel(
        engine::Size(std::min(560.0f, w - 80.0f), 210.0f), video ? style::kChocolate : style::kSky,
        22.0f);
    area->setPosition(engine::Vec2(w / 2.0f, top - 295.0f));
    card->addChild(area);
    if (video) {
        buildVideoArt(area);
    } else {
        buildInterstitialArt(area);
    }

    _statusLabel = style::createLabel("", _fontFile, 22.0f, style::kCocoa);
    _statusLabel->setPosition(engine::Vec2(w / 2.0f, top - 424.0f));
    card->addChild(_statusLabel.get());
    if (_kind == AdCreativeKind::kRewardedVideo) {
        _statusLabel->setString("Watch to the end to earn the reward");
    } else if (_kind == AdCreativeKind::kVideo) {
        _statusLabel->setString("Playing the test video");
    } else {
        _statusLabel->setString("ad unit: " + (_identifier.empty() ? std::string("(none)") : _identifier));
    }

    // Built before the hint, which copies the button's position.
    buildCloseButton();
    _closeButton->setPosition(engine::Vec2(w / 2.0f, 58.0f));
    card->addChild(_closeButton.get());
    if (isCountingDown()) {
        // Where the close button will be, the time until it comes.
        _closeHint = style::createLabel("", _fontFile, 22.0f, style::kCocoa);
        _closeHint->setPosition(_closeButton->getPosition());
        card->addChild(_closeHint.get());
        // The hint was created with an empty text, so it is filled in here rather than left blank
        // until the first tick.
        showSecondsLeft();
    }
}

void SandboxAdFullScreen::buildInterstitialArt(engine::Node* area) {
    const engine::Color3B candies[] = {style::kCherry, style::kTangerine, style::kLemon,
                                       style::kMint, style::kGrape, style::kBubblegum};
    const float width = area->getContentSize().width;
    constexpr float kInset = 72.0f;
    // Six candies have five gaps between them. In an area 560 wide the step is (560 - 144) / 5 =
    // 83.2, which puts the first at 72 and the last at 488.
    const float step = (width - 2 * kInset) / 5.0f;
    for (int i = 0; i < 6; ++i) {
        engine::Sprite* candy = style::createDot(62.0f, candies[i]);
        candy->setPosition(engine::Vec2(kInset + step * static_cast<float>(i), 130.0f));
        area->addChild(candy);
        engine::Sprite* shine = style::createDot(16.0f, style::kCream);
        shine->setOpacity(200);
        shine->setPosition(engine::Vec2(20.0f, 42.0f));
        // A child of its candy, so its position is measured in the candy's space and is the same
        // for all six.
        candy->addChild(shine);
    }
    engine::Label* pitch =
        style::createLabel("Your sweet ad could be here", _fontFile, 28.0f, style::kCream);
    pitch->setPosition(engine::Vec2(width / 2.0f, 52.0f));
    area->addChild(pitch);
}

void SandboxAdFullScreen::buildVideoArt(engine::Node* area) {
    const float width = area->getContentSize().width;
    engine::Sprite* timer = style::createDot(108.0f, style::kLemon);
    timer->setPosition(engine::Vec2(width / 2.0f, 128.0f));
    area->addChild(timer);
    // Kept in a member because each tick rewrites it; an interstitial never gets here and leaves
    // it null, which showSecondsLeft checks for.
    _countdownLabel =
        style::createLabel(std::to_string(_secondsLeft), _fontFile, 58.0f, style::kChocolate);
    _countdownLabel->setPosition(centreOf(timer));
    timer->addChild(_countdownLabel.get());

    // The bar fills over the countdown: a track, and a fill revealed from its left end.
    const engine::Size barSize(width - 80.0f, 18.0f);
    engine::Node* track = style::createRoundedPanel(barSize, style::kCocoa, 9.0f);
    track->setPosition(engine::Vec2(width / 2.0f, 38.0f));
    area->addChild(track);
    // The region starts with no width, so the bar looks empty at first. The fill below has its
    // full size from the beginning and stays put; showProgress uncovers it by widening the region,
    // which keeps its rounded left end in shape.
    _progressClip = engine::ClippingRectangleNode::create(engine::Rect(0.0f, 0.0f, 0.0f, barSize.height));
    // showProgress takes the full bar size from here, as the clipping region itself changes over
    // time.
    _progressClip->setContentSize(barSize);
    track->addChild(_progressClip.get());
    engine::Node* fill = style::createRoundedPanel(barSize, style::kMint, 9.0f);
    fill->setPosition(engine::Vec2(barSize.width / 2.0f, barSize.height / 2.0f));
    _progressClip->addChild(fill);
    // Remembered so that finishCountdown can recolour it.
    _timerDot = timer;
}

// Turns elapsed seconds into the uncovered part of the bar: a quarter of the countdown shows 120
// of a bar 480 wide. The clamp holds the bar at its full width when the last frame runs past the
// end.
void SandboxAdFullScreen::showProgress(float elapsed) {
    // An interstitial has no bar.
    if (!_progressClip) {
        return;
    }
    const engine::Size& bar = _progressClip->getContentSize();
    const float share = std::clamp(elapsed / static_cast<float>(kVideoCountdownSeconds), 0.0f, 1.0f);
    _progressClip->setClippingRegion(engine::Rect(0.0f, 0.0f, bar.width * share, bar.height));
}

void SandboxAdFullScreen::buildCloseButton() {
    const engine::Size size(200.0f, 60.0f);
    _closeButton = engine::Control::create();
    _closeButton->setContentSize(size);
    engine::Node* face = style::createRoundedPanel(size, style::kCherry, 30.0f);
    face->setPosition(centreOf(_closeButton.get()));
    _closeButton->addChild(face);
    engine::Label* text = style::createLabel("Close", _fontFile, 30.0f, style::kCream);
    text->setPosition(centreOf(_closeButton.get()));
    _closeButton->addChild(text);
    _closeButton->addTargetWithActionForControlEvents(
        this, [this](engine::Ref*, engine::Control::EventType) { close(); },
        engine::Control::EventType::TOUCH_UP_INSIDE);
    // During a countdown the button is disabled as well as hidden, and finishCountdown has to undo
    // both.
    const bool shown = !isCountingDown();
    _closeButton->setVisible(shown);
    _closeButton->setEnabled(shown);
}

void SandboxAdFullScreen::listenToTouches() {
    // Claims and swallows every touch that reaches it: nothing below a full-screen ad is touched.
    auto* swallower = engine::EventListenerTouchOneByOne::create();
    swallower->setSwallowTouches(true);
    swallower->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        swallower, this);
}

void SandboxAdFullScreen::onEnter() {
    Node::onEnter();
    // Registered on entering and removed on leaving the scene, so the ad does not react to the
    // back key while it is off screen. During the countdown a press does nothing.
    _backButton.add(kBackButtonName, [this]() {
        if (!isCountingDown()) {
            close();
        }
    });
    // A node can enter a scene more than once. Without the second check a repeated entry would
    // schedule the timers again while they are still in place.
    if (isCountingDown() && !isScheduled(kCountdownKey)) {
        schedule([this](float) { tickCountdown(); }, 1.0f, kCountdownKey);
        // The bar adds up the time passed to this callback and so moves smoothly, while the number
        // above drops in whole seconds. The two are kept separately and brought together in
        // finishCountdown.
        schedule(
            [this](float dt) {
                _elapsed += dt;
                showProgress(_elapsed);
            },
            0.0f, kProgressKey);
    }
}

void SandboxAdFullScreen::onExit() {
    _backButton.remove();
    Node::onExit();
}

void SandboxAdFullScreen::tickCountdown() {
    // The tick that brings the number from 1 to 0 ends the countdown; the floor keeps the labels
    // from ever showing a negative number.
    _secondsLeft = std::max(0, _secondsLeft - 1);
    showSecondsLeft();
    if (_secondsLeft == 0) {
        finishCountdown();
    }
}

void SandboxAdFullScreen::showSecondsLeft() {
    if (_countdownLabel) {
        _countdownLabel->setString(std::to_string(_secondsLeft));
    }
    if (_closeHint) {
        _closeHint->setString("Close in " + std::to_string(_secondsLeft) + " s");
        // At zero the hint makes room for the close button, which sits at the same place.
        _closeHint->setVisible(_secondsLeft > 0);
    }
}

// Ends both timers, brings the card to its final look and reports the end. The timers go first, so
// neither can tick again and report a second time.
void SandboxAdFullScreen::finishCountdown() {
    unschedule(kCountdownKey);
    unschedule(kProgressKey);
    // The bar's own sum may be slightly short of the total at this moment, so it is set to full
    // outright.
    showProgress(static_cast<float>(kVideoCountdownSeconds));
    if (_timerDot) {
        _timerDot->setColor(style::kMint);
    }
    if (_statusLabel) {
        _statusLabel->setString(_kind == AdCreativeKind::kRewardedVideo ? "Reward earned!"
                                                                        : "Video finished");
        _statusLabel->setColor(style::kChocolate);
    }
    // Runs before the close button is shown, so the end of the video is reported ahead of any tap
    // on that button.
    if (_onCountdownFinished) {
        _onCountdownFinished();
    }
    _closeButton->setVisible(true);
    _closeButton->setEnabled(true);
}

// Takes the ad off screen and reports it, returning true for the one call that does so. A call
// during the countdown or after closing changes nothing and returns false.
bool SandboxAdFullScreen::close() {
    if (_closed || isCountingDown()) {
        return false;
    }
    // Set before anything is removed or called back, so a close callback that calls close() again
    // gets false instead of a second round.
    _closed = true;
    _backButton.remove();
    // Whoever holds the creative may let it go in the close callback, while the button's own
    // touch handling still runs: keep it alive to the end of the frame.
    retain();
    // Balances the retain above: the extra reference is dropped when the autorelease pool is next
    // emptied, not here.
    autorelease();
    removeFromParent();
    engine::log("Sandbox ads: the test %s \"%s\" was closed", adCreativeKindName(_kind),
                _identifier.c_str());
    // Called last, when the ad has already left its parent, so the receiver can put something else
    // on screen.
    if (_onClosed) {
        _onClosed();
    }
    return true;
}

}  // namespace plugins
