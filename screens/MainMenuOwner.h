#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/layout/MemberVariableAssigner.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/nodes/Node.h"
#include "framework/ads/AdTypes.h"
#include "framework/ui/BackButtonRegistration.h"
#include "screens/CandyMenuOwner.h"
#include "screens/PopupMenuOwner.h"

namespace crumbleton {

class OnOffButton;
class MoreGamesButton;

// The analytics screen name of the main menu.
inline constexpr const char* kEventScreenMain = "screen_main";

// The game's first full screen: three candies at the bottom (new game, rules, about), the
// music switch in the top-right corner and the more-games jar in the top-left one. The rules
// and about popups open over it, and at start the rate popup when its launch has come (the
// candies wait below the screen while a popup is up). The back key ends the application.
//
// Ads: once the server settings have arrived, the first main menu of the process asks for
// the "startup" action, and every stay on the screen asks once for the "main" banner, again
// after each "notif_ss_updated" (a reload of the ad settings replaces the banner sets, which
// forgets the request). While on screen the menu executes the action and shows the banner as
// soon as the ads report them ready; leaving hides the banner.
//
// A candy tap holds the screen's input until its wobble is over (see CandyMenuOwner), so a
// second candy or the back key in the meantime does nothing.
class MainMenuOwner : public CandyMenuOwner,
                      public engine::SelectorResolver,
                      public engine::MemberVariableAssigner {
public:
    static constexpr const char* kDefaultLayout = "menus/main_menu.ccbi";
    static constexpr const char* kRulesLayout = "menus/popup_menu_with_2_candys.ccbi";
    static constexpr const char* kAboutLayout = "menus/popup_menu.ccbi";
    static constexpr const char* kRateLayout = "menus/rate_popup_menu.ccbi";
    // The back-key name of the menu.
    static constexpr const char* kBackKeyName = "main";
    // The key of the menu's listener on the ads' state changes.
    static constexpr const char* kAdsListenerKey = "main";
    // The ad action asked for once per process.
    static constexpr const char* kStartupAction = "startup";
    // The banner place of the menu: top centre, 600 points wide.
    static constexpr const char* kBannerPlace = "main";
    static constexpr framework::AdsPosition kBannerPosition = 4;
    static constexpr float kBannerWidth = 600.0f;
    // The key of the timer that enables the music switch again after its fade.
    static constexpr const char* kEnableMusicSwitchKey = "enableOnOffButton";
    // The priority of the per-frame update.
    static constexpr int kUpdatePriority = 1;

    // A main menu read from `file` (autoreleased), or null when it cannot be read or lacks
    // one of its candies or the music switch.
    static MainMenuOwner* create(const std::string& file = kDefaultLayout);

    // Whether a main menu has asked for the "startup" action during this process.
    static bool wasStartupActionRequested() { return s_houseAdShown; }
    // Forgets that the action was asked for (a new process, for tests).
    static void resetStartupActionRequested() { s_houseAdShown = false; }

    // Stops listening to the ads and the settings, forgets its popups (which no longer
    // report to it) and gives back the back key.
    ~MainMenuOwner() override;

    // Reads the layout (the "OnOffButton" class registered first), logs the screen view, sets
    // the music switch to the stored setting, adds the more-games button, takes the back key
    // and, when `RateMenuOwner::shouldShow`, presents the rate popup with the candies down.
    bool init(const std::string& file) override;
    using MenuOwner::init;

    // Wobbles the new-game candy, then shows the new-game menu through the eat transition.
    virtual void actionNewGame(Ref* sender, engine::Control::EventType event);
    // Wobbles the rules candy, then opens the rules popup with the candies down.
    virtual void actionRules(Ref* sender, engine::Control::EventType event);
    // Wobbles the about candy, then opens the about popup with the candies down.
    virtual void actionAbout(Ref* sender, engine::Control::EventType event);
    // Stores the switch's new state as the music setting, fades the music in or out, and
    // keeps the switch disabled for its 0.5 s fade.
    virtual void actionToggleMusic(Ref* sender, engine::Control::EventType event);

    // Moves the three candies up into view or down out of it.
    void setBottomCandysVisible(bool visible, bool animated);
    // A popup of this menu has closed: it is forgotten and the candies come back up.
    void onPopupMenuDismissed(PopupMenuOwner* popup);
    // Every frame on screen: asks for the startup action (once per process) and the banner
    // (once per stay, and after each settings reload) when the server settings have arrived.
    virtual void update(float seconds);

    // Starts listening to the ads and the settings and starts the per-frame update.
    void onEnterTransitionDidFinish() override;
    // Hides the banner and stops what `onEnterTransitionDidFinish` started.
    void onExitTransitionDidStart() override;

    // Resolves no menu items.
    MenuItemHandler onResolveCCBCCMenuItemSelector(Ref* target,
                                                   const std::string& selectorName) override;
    // Resolves "actionNewGame", "actionRules" and "actionAbout", held while the menu's input
    // is held.
    engine::Control::Handler onResolveCCBCCControlSelector(
        Ref* target, const std::string& selectorName) override;
    // Takes "_nodeNewGame", "_nodeRules", "_nodeAbout" and "_oobMusic".
    bool onAssignCCBMemberVariable(Ref* target, const std::string& memberVariableName,
                                   engine::Node* node) override;

    engine::Node* getNewGameNode() const { return _nodeNewGame.get(); }
    engine::Node* getRulesNode() const { return _nodeRules.get(); }
    engine::Node* getAboutNode() const { return _nodeAbout.get(); }
    OnOffButton* getMusicSwitch() const { return _oobMusic.get(); }
    MoreGamesButton* getMoreGamesButton() const { return _moreGames.get(); }
    PopupMenuOwner* getRulesPopup() const { return _rulesPopup.get(); }
    PopupMenuOwner* getAboutPopup() const { return _aboutPopup.get(); }
    PopupMenuOwner* getRatePopup() const { return _ratePopup.get(); }
    // Whether the banner has been asked for during this stay (since the last reload).
    bool isBannerRequested() const { return _bannerRequested; }

protected:
    MainMenuOwner() = default;

private:
    // Plays the lick, disables `sender` and wobbles `candy`; at the end enables `sender`
    // again and runs `then`.
    void tapCandy(Ref* sender, engine::Node* candy, Completion then);
    // Keeps `popup` in `slot`, lowers the candies and presents it on this menu's scene; a
    // popup that could not be made is logged and leaves the candies up.
    void openPopup(engine::RefPtr<PopupMenuOwner>& slot, PopupMenuOwner* popup,
                   const char* what);
    void onAdStateChanged();
    void stopListening();
    void endApplication();

    static bool s_houseAdShown;

    engine::RefPtr<engine::Node> _nodeNewGame;
    engine::RefPtr<engine::Node> _nodeRules;
    engine::RefPtr<engine::Node> _nodeAbout;
    engine::RefPtr<OnOffButton> _oobMusic;
    engine::RefPtr<MoreGamesButton> _moreGames;
    engine::RefPtr<PopupMenuOwner> _aboutPopup;
    engine::RefPtr<PopupMenuOwner> _rulesPopup;
    engine::RefPtr<PopupMenuOwner> _ratePopup;
    bool _bannerRequested = false;
    // From the end of the enter transition to the start of the exit transition.
    bool _onStage = false;
    engine::RefPtr<engine::EventListenerCustom> _settingsListener;
    framework::BackButtonRegistration _backKey;
};

}  // namespace crumbleton
