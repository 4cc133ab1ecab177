#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Control.h"
#include "screens/PopupMenuOwner.h"

namespace crumbleton {

// The analytics screen name of the win popup.
inline constexpr const char* kEventScreenWinMenu = "screen_win_menu";
// The analytics events of its two candies (category "game").
inline constexpr const char* kEventWinReplay = "win_replay";
inline constexpr const char* kEventWinQuit = "win_quit";
// The tick of a counter step and the thud of a landing record badge.
inline constexpr const char* kSoundScoresCounter = "sounds/small_bell";
inline constexpr const char* kSoundHighScore = "sounds/wood_hit";

// The popup over a cleared board: it counts the round's time and then its score up, a bell
// tick per step, stamps a best-time and a high-score badge for the records the round set,
// keeps its celebration particles going only for records, and offers replay and menu candies,
// which stay disabled until the counting is over (about 6 s after the popup appears).
//
// Once the counting is over and the full-screen ad action "end_level" is ready (whichever
// comes last), the ad runs, at most once per popup and never after the player has chosen
// replay or menu (or the popup has begun to close). The back key ("win") replays at once.
class WinMenuOwner : public PopupMenuOwner {
public:
    // The layout of the popup.
    static constexpr const char* kDefaultLayout = "menus/win_popup_menu.ccbi";
    // The back-key name of the popup.
    static constexpr const char* kBackKeyName = "win";
    // The key of the popup's listener on the ads manager's state changes.
    static constexpr const char* kAdsListenerKey = "win";
    // The full-screen ad action shown after the counting.
    static constexpr const char* kEndLevelAction = "end_level";
    // The record title's picture in "menus.plist".
    static constexpr const char* kRecordTitleFrame = "win_title_record.png";
    // Each counter's length and number of steps.
    static constexpr float kCounterDuration = 2.0f;
    static constexpr int kCounterSteps = 20;
    // The pause after each counter, and after both before the candies come alive, in seconds.
    static constexpr float kCounterPause = 0.5f;
    static constexpr float kCandiesDelay = 1.0f;
    // A counter step's swell, and a badge's scale as it starts to land, and its landing time.
    static constexpr float kCounterStepScale = 1.6f;
    static constexpr float kBadgeStartScale = 5.0f;
    static constexpr float kBadgeLandingDuration = 0.1f;
    // The wobble amplitudes of the replay and the menu candy.
    static constexpr float kReplayTapFactor = 1.0f;
    static constexpr float kMenuTapFactor = 0.5f;
    // The tag of the counting animations (the counters, the badges, the wait for the candies).
    static constexpr int kCountingTag = 6530;

    // Turns a counter's progress (0..1, exactly 1 at its last step) into the label's text.
    using CounterFormat = std::function<std::string(double progress)>;

    // A win popup for a round of `scores` points won in `time` seconds that set the records
    // the flags name (autoreleased), or null when the layout cannot be read or lacks one of
    // its members.
    static WinMenuOwner* create(std::size_t scores, float time, bool newHighScore, bool newBestTime,
                                const std::string& file = kDefaultLayout);

    // Reads the layout, logs the screen view, sets the back key, starts the counting (it runs
    // from the presentation on) and preloads the "end_level" ad.
    bool init(std::size_t scores, float time, bool newHighScore, bool newBestTime,
              const std::string& file);
    using PopupMenuOwner::init;

    // What the replay candy (or the back key) runs before the popup closes.
    void setOnReplay(std::function<void()> onReplay) { _onReplay = std::move(onReplay); }

    // Counts `label` up over `duration` in `steps` steps (each shows `format(progress)`, rings
    // the bell and swells the label), then pauses 0.5 s and runs `done`. A `badge` lands
    // (fades in from 5 times its size in 0.1 s, then the wood hit) `duration` after the start.
    void animateLabelCounter(engine::Label* label, engine::Node* badge, float duration, int steps,
                             const CounterFormat& format, std::function<void()> done);
    // Runs the "end_level" ad once both the counting is over and the ad is ready, unless it
    // ran already or the popup is being left.
    void checkFullscreenAd();

    // From the replay candy (a sender): wobbles it, then replays. From the back key (no
    // sender): replays at once. Either way runs `onReplay` and closes the popup.
    void actionReplay(Ref* sender, engine::Control::EventType event);
    // Wobbles the menu candy, then freezes the particles and leaves for the new-game menu.
    void actionMenu(Ref* sender, engine::Control::EventType event);

    // Takes the popup off screen; from then on no ad runs.
    void dismiss(bool animated) override;

    // Resolves the base names, then "actionReplay" and "actionMenu".
    engine::Control::Handler onResolveCCBCCControlSelector(
        Ref* target, const std::string& selectorName) override;
    // Takes the base members, then the win popup's own.
    bool onAssignCCBMemberVariable(Ref* target, const std::string& memberVariableName,
                                   engine::Node* node) override;

    engine::Node* getReplayNode() const { return _nodeReplay.get(); }
    engine::Node* getMenuNode() const { return _nodeMenu.get(); }
    engine::Control* getReplayButton() const { return _cbReplay.get(); }
    engine::Control* getMenuButton() const { return _cbMenu.get(); }
    engine::Sprite* getTitle() const { return _sprTitle.get(); }
    engine::Sprite* getShadow() const { return _sprShadow.get(); }
    engine::Label* getTimeLabel() const { return _lblTime.get(); }
    engine::Label* getScoresLabel() const { return _lblScores.get(); }
    engine::Node* getBestTimeBadge() const { return _sprBestTime.get(); }
    engine::Node* getHighScoreBadge() const { return _sprHighScore.get(); }
    // The celebration particle systems, 1 to 3 (null for another index).
    engine::ParticleSystem* getParticles(int index) const;
    // Whether both counters and the pause after them are over.
    bool areCountersFinished() const { return _countersFinished; }
    // Whether the "end_level" action has been reported ready.
    bool isAdReady() const { return _adReady; }

protected:
    WinMenuOwner() = default;
    ~WinMenuOwner() override;

private:
    void startCounting(std::size_t scores, float time, bool newHighScore, bool newBestTime);
    void finishCounting();
    void listenToAds();
    void stopListeningToAds();
    // From now on the popup is being left: no ad runs any more.
    void beginLeaving();
    void replay();

    std::function<void()> _onReplay;
    engine::RefPtr<engine::Sprite> _sprShadow;
    engine::RefPtr<engine::Node> _nodeReplay;
    engine::RefPtr<engine::Node> _nodeMenu;
    engine::RefPtr<engine::Control> _cbReplay;
    engine::RefPtr<engine::Control> _cbMenu;
    engine::RefPtr<engine::Sprite> _sprTitle;
    engine::RefPtr<engine::Label> _lblTime;
    engine::RefPtr<engine::Sprite> _sprBestTime;
    engine::RefPtr<engine::Label> _lblScores;
    engine::RefPtr<engine::Sprite> _sprHighScore;
    engine::RefPtr<engine::ParticleSystem> _particlesLayer1;
    engine::RefPtr<engine::ParticleSystem> _particlesLayer2;
    engine::RefPtr<engine::ParticleSystem> _particlesLayer3;
    bool _adReady = false;
    bool _countersFinished = false;
    bool _adShown = false;
    bool _leaving = false;
    bool _listeningToAds = false;
};

}  // namespace crumbleton
