/*
 * Drives the main menu: its three candies, the music switch, the popups it opens, and the banner
 * and startup ad. A tapped candy hands its follow-up to the tap helper, which leads either to
 * another screen or to openPopup; the candies hide while a popup is open and return when it
 * reports its dismissal. The ad work lives only between entering and leaving the stage, with
 * _onStage guarding both ends. There a per-frame check makes the requests once the server settings
 * have arrived, and ad reports trigger the showing.
 */
#include "screens/MainMenuOwner.h"

#include <utility>

#include "content/CRBSettingsManager.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/math/Size.h"
#include "engine/math/Vec4.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/BannerAd.h"
#include "framework/services/AnalyticsManager.h"
#include "framework/settings/ResourcesManager.h"
#include "framework/settings/SettingsManager.h"
#include "framework/sound/SoundManager.h"
#include "screens/AboutMenuOwner.h"
#include "screens/GameScreens.h"
#include "screens/RateMenuOwner.h"
#include "screens/RulesMenuOwner.h"
#include "screens/widgets/MoreGamesButton.h"
#include "screens/widgets/OnOffButton.h"
#include "screens/widgets/WidgetLoaders.h"

namespace crumbleton {

namespace {

// The music switch's pictures in "menus.plist".
constexpr const char* kMusicOnBackground = "kreker.png";
constexpr const char* kMusicOffBackground = "kreker_bad.png";
constexpr const char* kMusicOnIcon = "music_icon.png";
constexpr const char* kMusicOffIcon = "music_icon_bad.png";
// The menus' candies wobble at full amplitude.
constexpr float kCandyTapFactor = 1.0f;

engine::SpriteFrame* menusFrame(const char* frame) {
    return framework::ResourcesManager::getInstance()->getSpriteFrame(kSpritesheetMenus, frame,
                                                                      false);
}

framework::AdsManager* ads() {
    return framework::AdsManager::getInstance();
}

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

}  // namespace

// Shared by all main menus, so the startup action is requested once per run of the program and not
// on each return to the menu.
bool MainMenuOwner::s_houseAdShown = false;

MainMenuOwner* MainMenuOwner::create(const std::string& file) {
    auto* menu = new MainMenuOwner();
    // A menu whose init failed is deleted here, so the destructor has to cope with one that is
    // only partly set up.
    if (!menu->init(file)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

// Timers, listeners and the switch's action hold the bare menu pointer, so each is cut off here
// before the memory goes.
MainMenuOwner::~MainMenuOwner() {
    stopListening();
    scheduler()->unscheduleAllForTarget(this);
    // Null when the layout failed to load or had no usable switch.
    if (_oobMusic) {
        _oobMusic->removeTargetWithActionForControlEvents(
            this, engine::Control::EventType::TOUCH_UP_INSIDE);
    }
    // A popup still closing outlives the menu: it must not report to it afterwards.
    for (const engine::RefPtr<PopupMenuOwner>* popup : {&_aboutPopup, &_rulesPopup, &_ratePopup}) {
        if (*popup) {
            (*popup)->setOnDismissed(nullptr);
        }
    }
}

bool MainMenuOwner::init(const std::string& file) {
    // Registered before the layout is read, since reading it needs the loaders for the custom
    // widgets.
    registerWidgetLoaders(engine::NodeLoaderLibrary::getInstance());
    if (!MenuOwner::init(file)) {
        return false;
    }
    // The code below uses the switch without further checks, and the taps and hiding use the
    // candies, so a layout lacking one of them is refused.
    if (!_nodeNewGame || !_nodeRules || !_nodeAbout || !_oobMusic) {
        engine::log("MainMenuOwner: %s lacks a candy or the music switch", file.c_str());
        return false;
    }
    framework::AnalyticsManager::getInstance()->logOpenScreen(kEventScreenMain);

    _oobMusic->setSprites(menusFrame(kMusicOnBackground), menusFrame(kMusicOffBackground),
                          menusFrame(kMusicOnIcon), menusFrame(kMusicOffIcon));
    // Not held with the screen's input: the switch shows its new state before it reports,
    // so an ignored report would leave the look and the setting apart.
    _oobMusic->addTargetWithActionForControlEvents(
        this,
        [this](Ref* sender, engine::Control::EventType event) { actionToggleMusic(sender, event); },
        engine::Control::EventType::TOUCH_UP_INSIDE);
    // Starts from the saved setting, the same property actionToggleMusic writes; with nothing
    // saved the music counts as off.
    _oobMusic->setOn(CRBSettingsManager::getInstance()->getBool(kSettingsPropertyMusic, false),
                     false);

    _moreGames = MoreGamesButton::addToTopLeftOf(getLayer());

    // On this screen the back key leaves the application.
    _backKey.add(kBackKeyName, guardBackKeyHandler([this] { endApplication(); }));

    if (RateMenuOwner::shouldShow()) {
        // The candies hide only once the popup exists. If it cannot be made, the menu still opens
        // with its candies in place.
        if (RateMenuOwner* rate = RateMenuOwner::create(kRateLayout)) {
            setBottomCandysVisible(false, true);
            // Stored before presenting, so that onPopupMenuDismissed can find and release it
            // whenever the report comes.
            _ratePopup = rate;
            rate->setOnDismissed([this](PopupMenuOwner* popup) { onPopupMenuDismissed(popup); });
            rate->present(getScene(), true);
        } else {
            engine::log("MainMenuOwner: the rate popup could not be made");
        }
    }
    return true;
}

void MainMenuOwner::endApplication() {
    // Nothing else starts on a screen that is closing.
    holdInput();
    engine::Director::getInstance()->end();
}

// The follow-up travels as a completion, so when it runs is up to tapCandyButton.
void MainMenuOwner::tapCandy(Ref* sender, engine::Node* candy, Completion then) {
    tapCandyButton(sender, candy, kCandyTapFactor, TapWobble::Any, std::move(then));
}

void MainMenuOwner::actionNewGame(Ref* sender, engine::Control::EventType /*event*/) {
    tapCandy(sender, _nodeNewGame.get(), [] { GameScreens::showNewGameMenu(true); });
}

void MainMenuOwner::actionRules(Ref* sender, engine::Control::EventType /*event*/) {
    tapCandy(sender, _nodeRules.get(), [this] {
        openPopup(_rulesPopup, RulesMenuOwner::create(kRulesLayout), "rules");
    });
}

void MainMenuOwner::actionAbout(Ref* sender, engine::Control::EventType /*event*/) {
    tapCandy(sender, _nodeAbout.get(), [this] {
        openPopup(_aboutPopup, AboutMenuOwner::create(kAboutLayout), "about");
    });
}

// The slot keeps the popup alive while it is open and is matched by pointer when it closes. A
// popup that could not be made returns before the candies hide, or no dismissal would ever bring
// them back.
void MainMenuOwner::openPopup(engine::RefPtr<PopupMenuOwner>& slot, PopupMenuOwner* popup,
                              const char* what) {
    if (popup == nullptr) {
        engine::log("MainMenuOwner: the %s popup could not be made", what);
        return;
    }
    setBottomCandysVisible(false, true);
    slot = popup;
    popup->setOnDismissed([this](PopupMenuOwner* dismissed) { onPopupMenuDismissed(dismissed); });
    // On this menu's own scene, which is the running one while its candies can be tapped.
    popup->present(getScene(), true);
}

void MainMenuOwner::onPopupMenuDismissed(PopupMenuOwner* popup) {
    // Kept until the call ends: the field may hold the popup's last reference.
    const engine::RefPtr<PopupMenuOwner> closed(popup);
    // Only the slot holding this very popup is emptied; the other popups keep theirs.
    for (engine::RefPtr<PopupMenuOwner>* slot : {&_aboutPopup, &_rulesPopup, &_ratePopup}) {
        if (slot->get() == popup) {
            *slot = nullptr;
        }
    }
    setBottomCandysVisible(true, true);
}

void MainMenuOwner::setBottomCandysVisible(bool visible, bool animated) {
    // One list for both directions, so the three candies hide and return together.
    const std::vector<engine::Node*> candies = {_nodeNewGame.get(), _nodeAbout.get(),
                                                _nodeRules.get()};
    if (visible) {
        showBottomCandys(candies, animated);
    } else {
        hideBottomCandys(candies, animated);
    }
}

// The switch has already flipped when it reports, so isOn gives the new state, which is saved and
// then applied to the sound.
void MainMenuOwner::actionToggleMusic(Ref* sender, engine::Control::EventType /*event*/) {
    auto* button = dynamic_cast<OnOffButton*>(sender);
    if (button == nullptr) {
        return;
    }
    // Held off until the fade has run, so a quick second tap cannot flip the switch in the middle
    // of it.
    button->setEnabled(false);
    const bool on = button->isOn();
    CRBSettingsManager* settings = CRBSettingsManager::getInstance();
    settings->setBool(kSettingsPropertyMusic, on);
    settings->save();
    framework::SoundManager::getInstance()->setBackgroundMusicIsPlaying(on, true, true);
    // The timer keeps its own reference, so the button is still there when it fires. Being
    // scheduled for this menu, the timer is dropped with it.
    engine::RefPtr<OnOffButton> held(button);
    scheduler()->scheduleOnce([held](float) { held->setEnabled(true); }, this,
                              kOnOffButtonFadeAnimationDuration, kEnableMusicSwitchKey);
}

void MainMenuOwner::onEnterTransitionDidFinish() {
    // A repeated call must not add the listeners and the update twice.
    if (_onStage) {
        return;
    }
    _onStage = true;
    // Leaving the stage hides the banner, so each entry has to ask for it again.
    _bannerRequested = false;
    ads()->getOnChangeState().add(
        kAdsListenerKey, [this](const std::string&, framework::AdResult, const std::string&) {
            onAdStateChanged();
        });
    // A reload of the ad settings replaces the banner sets, and the request with them; the
    // next frame asks again.
    _settingsListener =
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            framework::kNotificationServerSettingsUpdated,
            [this](engine::EventCustom*) { _bannerRequested = false; });
    scheduler()->scheduleUpdate([this](float seconds) { update(seconds); }, this,
                                kUpdatePriority, false);
    // Only a check: an idle menu draws nothing.
    scheduler()->setUpdateAnimates(this, false);
}

// The reverse of entering. Once it has run, the destructor's own call to stopListening finds
// _onStage false and does nothing.
void MainMenuOwner::onExitTransitionDidStart() {
    if (!_onStage) {
        return;
    }
    ads()->hideBanner(kBannerPlace);
    stopListening();
}

// Shared by the exit and the destructor; takes back the ad listener, the settings listener and the
// per-frame update.
void MainMenuOwner::stopListening() {
    if (!_onStage) {
        return;
    }
    _onStage = false;
    ads()->getOnChangeState().remove(kAdsListenerKey);
    if (_settingsListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            _settingsListener.get());
        _settingsListener = nullptr;
    }
    scheduler()->unscheduleUpdate(this);
}

// Runs each frame but acts only when a flag is down. The first frame after the settings arrive
// makes both requests; on a later visit the startup action is already marked, so only the banner
// is requested.
void MainMenuOwner::update(float /*seconds*/) {
    if (!CRBSettingsManager::getInstance()->getServerSettingsUpdated()) {
        return;
    }
    // Each flag is set before the request, which may report (and so call back) at once.
    if (!s_houseAdShown) {
        s_houseAdShown = true;
        ads()->preloadAction(kStartupAction, false);
    }
    if (!_bannerRequested) {
        _bannerRequested = true;
        ads()->preloadBanner(kBannerPlace, false, kBannerPosition,
                             engine::Size(kBannerWidth, kBannerWidth * framework::kBannerRatio),
                             engine::Vec4());
    }
}

// Any ad report leads here, whatever its source or result, so both readiness checks are made each
// time.
void MainMenuOwner::onAdStateChanged() {
    framework::AdsManager* manager = ads();
    if (manager->isActionReady(kStartupAction)) {
        manager->executeAction(kStartupAction);
    }
    if (manager->isBannerReady(kBannerPlace)) {
        manager->presentBanner(kBannerPlace);
    }
}

// This menu handles its taps through control selectors, so no menu item selector is resolved.
MainMenuOwner::MenuItemHandler MainMenuOwner::onResolveCCBCCMenuItemSelector(
    Ref* /*target*/, const std::string& /*selectorName*/) {
    return {};
}

engine::Control::Handler MainMenuOwner::onResolveCCBCCControlSelector(
    Ref* target, const std::string& selectorName) {
    // Names meant for another target are left unresolved.
    if (target != this) {
        return {};
    }
    using Action = void (MainMenuOwner::*)(Ref*, engine::Control::EventType);
    const std::pair<const char*, Action> actions[] = {{"actionNewGame", &MainMenuOwner::actionNewGame},
                                                      {"actionRules", &MainMenuOwner::actionRules},
                                                      {"actionAbout", &MainMenuOwner::actionAbout}};
    // The selector is compared as text with each table entry; an unknown name falls through to the
    // empty handler.
    for (const auto& [name, action] : actions) {
        if (selectorName == name) {
            // The guard ignores taps while the screen's input is held. The capture copies the
            // member pointer under its own name, as the table is gone by the time of a tap.
            return guardControlHandler(
                [this, action = action](Ref* sender, engine::Control::EventType event) {
                    (this->*action)(sender, event);
                });
        }
    }
    return {};
}

bool MainMenuOwner::onAssignCCBMemberVariable(Ref* target, const std::string& memberVariableName,
                                              engine::Node* node) {
    if (target != this) {
        return false;
    }
    // The table holds pointers to the fields, so the loop fills the matching one directly.
    const std::pair<const char*, engine::RefPtr<engine::Node>*> candies[] = {
        {"_nodeNewGame", &_nodeNewGame}, {"_nodeRules", &_nodeRules}, {"_nodeAbout", &_nodeAbout}};
    for (const auto& [name, field] : candies) {
        if (memberVariableName == name) {
            *field = node;
            return true;
        }
    }
    if (memberVariableName == "_oobMusic") {
        // A node of another type leaves the field null and returns false, and init then refuses
        // the layout.
        _oobMusic = dynamic_cast<OnOffButton*>(node);
        if (!_oobMusic) {
            engine::log("MainMenuOwner: _oobMusic is not an OnOffButton");
        }
        return _oobMusic != nullptr;
    }
    return false;
}

}  // namespace crumbleton
