#pragma once

#include <cstdint>
#include <string>

#include "board/BoardCursor.h"
#include "board/CellsGrid.h"
#include "board/GameField.h"
#include "content/TableOfRecordsRow.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Control.h"
#include "framework/ads/AdResult.h"
#include "framework/ui/BackButtonRegistration.h"
#include "game/types/IntegerPoint.h"
#include "screens/PauseMenuOwner.h"
#include "screens/PlayableScreen.h"
#include "screens/PopupMenuOwner.h"
#include "screens/widgets/KrekerButton.h"
#include "screens/widgets/OnOffButton.h"
#include "screens/widgets/ScoresIcon.h"
#include "screens/widgets/TimeIcon.h"

namespace crumbleton {

class Background;
class Cell;
class GetHintMenuOwner;

// The analytics screen name of the game screen.
inline constexpr const char* kEventScreenGameLayer = "screen_game_layer";
// The analytics event of a hint earned with a rewarded video (category "application").
inline constexpr const char* kEventGetHintDone = "get_hint_done";

// The screen on which a round is played: the field's background, the board view and the panel
// (score, time, music, hint and pause), wired to the rules (`Game`).
//
// The round's clock runs only while the player can play: from the end of the screen's enter
// transition, never while one of its popups (pause, get-hint, win) is shown or a rewarded video
// is wanted or showing. The screen shows at most one popup at a time; a win closes a pause or
// get-hint popup that is open and shows the win popup instead. The keyboard plays through a
// `BoardCursor` (arrows, Enter/Space tap its square, H the hint button, P the pause button);
// the back key, losing the focus and going to the background open the pause popup during a
// round.
//
// It is shown wrapped in a plain `MenuOwner` (`MenuOwner::create(GameLayer::create(field))`)
// and leaves for the new-game menu through `GameScreens`.
class GameLayer : public engine::Layer, public PlayableScreen, public PauseMenuOwner::Delegate {
public:
    // The back-key name of the screen; the key opens the pause popup.
    static constexpr const char* kBackKeyName = "level";
    // The key of the screen's listener on the ads manager's state list.
    static constexpr const char* kAdsListenerKey = "level";
    // The banner place of the screen, its width (design points) and position (bottom).
    static constexpr const char* kBannerPlace = "level";
    static constexpr float kBannerWidth = 470.0f;
    static constexpr int kBannerPosition = 1;
    // The provider and identifier of the rewarded video that earns a hint.
    static constexpr const char* kRewardedVideoProvider = "UnityAds";
    static constexpr const char* kRewardedVideoIdentifier = "rewarded_video";
    // Seconds of frame time a rewarded video may take to start before the round goes on.
    static constexpr float kRewardedVideoStartTimeout = 10.0f;
    static constexpr const char* kRewardedVideoTimeoutKey = "rewarded_video_timeout";
    // The earned hint is given this long after the video has closed, under this key.
    static constexpr float kGiveHintDelay = 0.1f;
    static constexpr const char* kGiveHintKey = "give_hint";
    // The key under which the music button is enabled again after its cross-fade.
    static constexpr const char* kEnableMusicButtonKey = "enableOnOffButton";

    // Z-orders of the screen's parts.
    static constexpr int kBackgroundZOrder = 0;
    static constexpr int kGridZOrder = 10;
    static constexpr int kPanelZOrder = 30;
    static constexpr int kHintsIndicatorZOrder = 40;
    // The panel's labels and icons.
    static constexpr const char* kPanelFont = "fonts/happy_sans.ttf";
    static constexpr float kPanelFontSize = 27.0f;
    static constexpr float kPanelIconScale = 0.6f;
    // The hints indicator rises from this far below the window's centre to as far above it.
    static constexpr float kHintsIndicatorRise = 200.0f;
    static constexpr float kHintsIndicatorDuration = 2.0f;
    static constexpr float kHintsIndicatorFadeDuration = 0.5f;

    // The screen of `field` with its round dealt (autoreleased), or null without a playable
    // field (a skin with the chosen shape, candy set and background).
    static GameLayer* create(GameField* field);
    // Builds the screen and deals the round; false for a null or unplayable field.
    bool init(GameField* field);
    // Lets go of the rules' listeners (when they are still this screen's), its popups and the
    // ads listener.
    ~GameLayer() override;

    // The field of the round.
    GameField* getGameField() const { return _gameField.get(); }
    CellsGrid* getCellsGrid() const override { return _cellsGrid.get(); }
    IntegerPoint getSelectedCell() const override { return _selectedCell; }
    // The keyboard's cursor on the board.
    BoardCursor* getCursor() const { return _cursor.get(); }
    engine::Label* getScoresLabel() const { return _scoresLabel.get(); }
    engine::Label* getTimeLabel() const { return _timeLabel.get(); }
    ScoresIcon* getScoresIcon() const { return _scoresIcon.get(); }
    TimeIcon* getTimeIcon() const { return _timeIcon.get(); }
    OnOffButton* getMusicButton() const { return _musicButton.get(); }
    KrekerButton* getHintButton() const { return _hintButton.get(); }
    KrekerButton* getMenuButton() const { return _menuButton.get(); }
    // The popup the screen shows (from its presentation to the end of its dismissal), or null.
    PopupMenuOwner* getShownPopup() const { return _popup.get(); }
    // Whether a rewarded video was asked for and has not closed, failed or timed out yet.
    bool isWaitingForRewardedVideo() const { return _videoWanted || _videoShowing; }

    // The rules' listeners; an old value of -1 is a first display, without animation.
    void gameChangeTime(float newTime, float oldTime);
    void gameChangeScores(int32_t newScores, int32_t oldScores);
    void gameChangeHints(int32_t newHints, int32_t oldHints);
    // No joinable pair is left: a win on a clean board, otherwise a shuffle.
    void gameNoPairs();

    // A tap on the board (or Enter on the cursor): selects, deselects or tries a pair. Ignored
    // while the player cannot play (a popup, a wanted video, before the enter transition).
    void cellsGridTap(CellsGrid* grid, Cell* cell, const IntegerPoint& square);

    // The music button: stores and applies its new state.
    void actionToggleMusic(engine::Ref* sender, engine::Control::EventType event);
    // The hint button: spends a hint, or offers one for a video when none is left.
    void actionHint(engine::Ref* sender, engine::Control::EventType event);
    // The pause button (with the click) or, without a sender, the back key: opens the pause
    // popup.
    void actionMenu(engine::Ref* sender, engine::Control::EventType event);

    // Deals a new round on the field; the clock starts when nothing stops the player.
    void startGame();
    // Shows the win popup with the round's score and time.
    void showWinPopup(bool newTimeRecord, bool newScoreRecord);
    // The floating "hints left" indicator with `count`.
    void showHintsLeft(int32_t count);
    // Enters the round in the table of records; the flags of what is new.
    int updateTableOfRecordsWithWin(bool won);
    // Hides the screen's banner and asks for it again.
    void reinitBanner();
    // Starts listening to the ads and asks for the rewarded video and the banner.
    void initAds();
    // Puts a candy on every occupied square of the rules.
    void mapGameCellsDataToGrid();

    void pauseMenuResume(PauseMenuOwner* popup) override;
    void pauseMenuRestart(PauseMenuOwner* popup) override;
    void pauseMenuQuitToMenu(PauseMenuOwner* popup) override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

protected:
    GameLayer() = default;

private:
    using engine::Layer::init;

    void bindRulesListeners();
    void buildBoard();
    void buildPanel();
    void buildCursor();
    void addApplicationEventListeners();
    void removeApplicationEventListeners();
    engine::Label* makePanelLabel(const engine::Vec2& position, const engine::Vec2& anchor);

    // Whether the player's taps, keys and buttons act now.
    bool acceptsPlayerInput() const;
    // Whether a popup may open now (none is shown and the screen is on stage, not leaving).
    bool canOpenPopup() const;
    // Starts the clock when the round waits for nothing (no popup, no wanted video, on stage,
    // board not cleared).
    void resumeRoundIfFree();
    // Deselects and forgets the selected square.
    void clearSelection();
    // Pauses the round and hides the candies under `popup`, which becomes the shown popup.
    void presentPopup(PopupMenuOwner* popup);
    void onPopupDismissStarted();
    void onPopupDismissed(PopupMenuOwner* popup);
    void detachPopup();
    // Opens the pause popup as the back key does, when a round is under way.
    void pauseForApplicationEvent();

    void askForRewardedVideo();
    void endRewardedVideo();
    void onAdStateChanged(const std::string& provider, framework::AdResult result,
                          const std::string& identifier);
    void onRewardedVideoStateChanged(framework::AdResult result, const std::string& identifier);
    void preloadRewardedVideo();
    void preloadBanner();
    void stopAds();
    static void playSound(const char* name);

    engine::RefPtr<GameField> _gameField;
    engine::RefPtr<Background> _background;
    engine::RefPtr<CellsGrid> _cellsGrid;
    engine::RefPtr<BoardCursor> _cursor;
    engine::RefPtr<engine::Label> _scoresLabel;
    engine::RefPtr<engine::Label> _timeLabel;
    engine::RefPtr<ScoresIcon> _scoresIcon;
    engine::RefPtr<TimeIcon> _timeIcon;
    engine::RefPtr<OnOffButton> _musicButton;
    engine::RefPtr<KrekerButton> _hintButton;
    engine::RefPtr<KrekerButton> _menuButton;
    IntegerPoint _selectedCell{-1, -1};
    engine::RefPtr<TableOfRecordsRow> _recordRow;
    bool _timePassedShown = false;
    bool _rewardEarned = false;

    engine::RefPtr<PopupMenuOwner> _popup;
    // A rewarded video was asked for and has not started, closed or failed yet.
    bool _videoWanted = false;
    // A rewarded video reported "started" and has not closed or failed yet.
    bool _videoShowing = false;
    bool _enterTransitionFinished = false;
    bool _leaving = false;
    bool _adsStarted = false;
    framework::BackButtonRegistration _backKey;
    engine::RefPtr<engine::EventListenerCustom> _focusLostListener;
    engine::RefPtr<engine::EventListenerCustom> _backgroundListener;
};

}  // namespace crumbleton
