#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/ui/Control.h"
#include "screens/PopupMenuOwner.h"

namespace crumbleton {

class RulesMenuOwner;

// The analytics screen name of the pause popup.
inline constexpr const char* kEventScreenPauseMenu = "screen_pause_menu";

// The popup over a paused round: quit to the menu, restart, help (the rules, over the pause)
// and back to the round.
//
// However the popup is left (one of its candies, the back key, or a dismissal by its owner,
// also one that cuts a candy's wobble short), its delegate hears exactly once per
// presentation how: `pauseMenuQuitToMenu` or `pauseMenuRestart` when that candy's tap ran to
// its end, `pauseMenuResume` otherwise. It hears it as the dismissal starts, before
// `onDismissStarted`.
class PauseMenuOwner : public PopupMenuOwner {
public:
    // What the screen under the popup does once the player has left it.
    class Delegate {
    public:
        virtual ~Delegate() = default;
        // The player goes back to the round.
        virtual void pauseMenuResume(PauseMenuOwner* popup) = 0;
        // The player starts the round again.
        virtual void pauseMenuRestart(PauseMenuOwner* popup) = 0;
        // The player leaves the round for the menu.
        virtual void pauseMenuQuitToMenu(PauseMenuOwner* popup) = 0;
    };

    // The layout of the popup.
    static constexpr const char* kDefaultLayout = "menus/menu_popup_menu.ccbi";
    // The layout of the rules popup the help candy opens.
    static constexpr const char* kRulesLayout = "menus/popup_menu_with_2_candys.ccbi";
    // The back-key name of the popup.
    static constexpr const char* kBackKeyName = "pause";
    // The amplitude of the candies' wobble.
    static constexpr float kCandyTapFactor = 0.5f;

    // A pause popup read from `file` (autoreleased), or null when it cannot be read or lacks
    // "_nodeQuit", "_nodeRestart" or "_nodeHelp".
    static PauseMenuOwner* create(const std::string& file = kDefaultLayout);

    // Reads the layout, logs the screen view, sets the back key ("pause", resuming at once)
    // and keeps the back candy still while the popup swings in and out.
    bool init(const std::string& file) override;
    using PopupMenuOwner::init;

    // Not held: the owner clears it (null) before it goes away.
    void setDelegate(Delegate* delegate) { _delegate = delegate; }
    Delegate* getDelegate() const { return _delegate; }

    // A fresh presentation: its leaving is reported again.
    void present(engine::Scene* scene, bool animated) override;
    // Tells the delegate how the popup was left (once), closes the rules popup if it is open,
    // then takes the popup off screen.
    void dismiss(bool animated) override;

    // Wobbles the quit candy, then leaves for the menu.
    void actionQuit(Ref* sender, engine::Control::EventType event);
    // Wobbles the restart candy, then restarts the round.
    void actionRestart(Ref* sender, engine::Control::EventType event);
    // Wobbles the help candy, then opens the rules over the popup.
    void actionHelp(Ref* sender, engine::Control::EventType event);
    // From the back candy (a sender): wobbles it, then resumes. From the back key (no
    // sender): resumes at once.
    void actionBack(Ref* sender, engine::Control::EventType event) override;

    // Resolves the base names, then "actionQuit", "actionRestart" and "actionHelp" (held while
    // the popup's input is held).
    engine::Control::Handler onResolveCCBCCControlSelector(
        Ref* target, const std::string& selectorName) override;
    // Takes the base members, then "_nodeQuit", "_nodeRestart" and "_nodeHelp".
    bool onAssignCCBMemberVariable(Ref* target, const std::string& memberVariableName,
                                   engine::Node* node) override;

    engine::Node* getQuitNode() const { return _nodeQuit.get(); }
    engine::Node* getRestartNode() const { return _nodeRestart.get(); }
    engine::Node* getHelpNode() const { return _nodeHelp.get(); }
    // The rules popup the help candy opened, while it is shown; else null.
    RulesMenuOwner* getRulesPopup() const { return _rules.get(); }

protected:
    PauseMenuOwner() = default;
    ~PauseMenuOwner() override;

    // Hooks for the ads shown with the popup; nothing here.
    virtual void initAds() {}
    virtual void deinitAds() {}

private:
    // How the popup is left.
    enum class Outcome { Resume, Restart, QuitToMenu };

    // Plays the lick, disables `sender` and wobbles `candy`; once the wobble has run to its
    // end, enables `sender` again and runs `then` (unless the popup is leaving meanwhile).
    void tapCandy(Ref* sender, engine::Node* candy, std::function<void()> then);
    void leave(Outcome outcome);
    void openRules();
    void reportOutcome();

    Delegate* _delegate = nullptr;
    engine::RefPtr<engine::Node> _nodeQuit;
    engine::RefPtr<engine::Node> _nodeRestart;
    engine::RefPtr<engine::Node> _nodeHelp;
    engine::RefPtr<RulesMenuOwner> _rules;
    Outcome _outcome = Outcome::Resume;
    bool _outcomeReported = false;
};

}  // namespace crumbleton
