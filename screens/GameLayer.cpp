/*
 * Runs the screen on which a round is played: it lays out the board and the panel, hands the
 * player's taps to the shared `Game` and shows what `Game` reports back through four callbacks. A
 * tap travels through `cellsGridTap` to `Game::removeCells`, whose path decides which animation
 * and sound follow. The shown popup, the two video flags, the enter transition and the leaving
 * flag together decide whether taps act and whether the clock may start. `init` must build the
 * board and the panel before `startGame`, which writes to the grid, labels and buttons at once.
 */
#include "screens/GameLayer.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "board/Background.h"
#include "content/TableOfRecords.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/ApplicationEvents.h"
#include "framework/ads/AdsManager.h"
#include "framework/services/AnalyticsManager.h"
#include "framework/settings/FormatUtils.h"
#include "framework/settings/SettingsManager.h"
#include "framework/sound/SoundManager.h"
#include "game/Game.h"
#include "screens/GameScreens.h"
#include "screens/GetHintMenuOwner.h"
#include "screens/WinMenuOwner.h"
#include "screens/widgets/WidgetFrames.h"

namespace crumbleton {

namespace {

constexpr const char* kSoundClick = "sounds/click";
constexpr const char* kSoundPair = "sounds/pair";
constexpr const char* kSoundMistake = "sounds/mistake";
constexpr const char* kSoundWin = "sounds/win";
constexpr const char* kSoundFail = "sounds/fail";
constexpr const char* kSettingMusic = "setting-music";
// Negative on both axes, so it cannot equal a board square, whose coordinates count up from 0.
const IntegerPoint kNoSquare{-1, -1};

// The screen whose members the rules' listeners call; a screen clears them on its way out
// only while they are still its own (a newer screen may have bound them meanwhile).
const GameLayer* s_rulesListenerOwner = nullptr;

Game* game() {
    return Game::getInstance();
}

// The scene `node` is in, or null.
engine::Scene* sceneOf(engine::Node* node) {
    // The climb starts with the node itself and stops at the nearest scene. A screen that is not
    // yet under a scene gives null.
    for (; node != nullptr; node = node->getParent()) {
        if (auto* scene = dynamic_cast<engine::Scene*>(node)) {
            return scene;
        }
    }
    return nullptr;
}

}  // namespace

// A failed `init` deletes the half-built screen, so the destructor must cope with both failures: a
// refused field, where the rules' listeners were never bound, and a missing grid, where they were
// bound and have to be taken off again.
GameLayer* GameLayer::create(GameField* field) {
    auto* layer = new GameLayer();
    if (!layer->init(field)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameLayer::init(GameField* field) {
    if (!engine::Layer::init()) {
        return false;
    }
    // The building steps below use the field's shape, background and candy set without checking
    // them for null, so this test has to come first.
    if (field == nullptr || !field->isPlayable()) {
        engine::log("GameLayer: the field cannot be played; no game screen");
        return false;
    }
    framework::AnalyticsManager::getInstance()->logOpenScreen(kEventScreenGameLayer);
    // The null sender tells `actionMenu` that no button was tapped, so the popup opens without the
    // click sound.
    _backKey.add(kBackKeyName, [this] {
        actionMenu(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    });
    _gameField = field;
    bindRulesListeners();
    buildBoard();
    if (!_cellsGrid) {
        return false;
    }
    buildPanel();
    buildCursor();
    startGame();
    return true;
}

GameLayer::~GameLayer() {
    // The callbacks hold a plain `this`, so they must be gone before the object is.
    if (s_rulesListenerOwner == this) {
        s_rulesListenerOwner = nullptr;
        Game* rules = game();
        rules->timeChangedCallback = nullptr;
        rules->scoresChangedCallback = nullptr;
        rules->hintsChangedCallback = nullptr;
        rules->noPairsCallback = nullptr;
    }
    // A popup left on a scene would call back into this screen.
    engine::RefPtr<PopupMenuOwner> popup = _popup;
    // Detaching comes before dismissing, so the dismissal cannot run `onPopupDismissed` on a
    // screen being destroyed. It also empties `_popup`, which is why the local reference is taken
    // first.
    detachPopup();
    if (popup) {
        popup->dismiss(false);
    }
    stopAds();
    removeApplicationEventListeners();
}

// `Game` is a single instance with one slot for each callback, so binding replaces those of an
// earlier screen. Recording the owner lets that earlier screen, if it is destroyed later, see that
// the slots are no longer its own and leave them alone.
void GameLayer::bindRulesListeners() {
    Game* rules = game();
    rules->timeChangedCallback = [this](float now, float before) { gameChangeTime(now, before); };
    rules->scoresChangedCallback = [this](int32_t now, int32_t before) {
        gameChangeScores(now, before);
    };
    rules->hintsChangedCallback = [this](int32_t now, int32_t before) {
        gameChangeHints(now, before);
    };
    rules->noPairsCallback = [this] { gameNoPairs(); };
    s_rulesListenerOwner = this;
}

// A missing background node is tolerated, but a missing grid is not: `_cellsGrid` stays null and
// `init` fails on it.
void GameLayer::buildBoard() {
    _background = _gameField->createBackgroundNode(false);
    if (_background) {
        _background->setPosition(engine::Vec2(0.0f, 0.0f));
        addChild(_background.get(), kBackgroundZOrder);
    }
    _cellsGrid = CellsGrid::create(_gameField.get());
    if (!_cellsGrid) {
        return;
    }
    // The board's first square sits on the background's first square position; on a
    // background drawn for a fixed number of rows the board's rows are centred among them.
    const FieldBackground* background = _gameField->getBackground();
    engine::Vec2 position = background->getMinCellPosition();
    // A row count of 0 means the background sets no fixed number of rows, and the board stays at
    // the first square's position.
    if (const int32_t rows = background->getRowsCount(); rows != 0) {
        // In 64 bits: neither count can make the difference overflow.
        const int64_t spare = static_cast<int64_t>(rows) -
                              static_cast<int64_t>(_gameField->getShape()->getSize().height);
        // Rounding to whole steps keeps the candies on the background's squares. With 9 background
        // rows and a shape 6 high, 3 rows are spare, 1.5 rounds to 2, and the board moves by two
        // steps. `std::round` takes halves away from zero, so a board 3 rows too high moves by two
        // steps the other way.
        position.y += std::round(static_cast<float>(spare) * 0.5f) * _gameField->getCellsStep().y;
    }
    _cellsGrid->setPosition(position);
    _cellsGrid->tapCallback = [this](CellsGrid* grid, Cell* cell, const IntegerPoint& square) {
        cellsGridTap(grid, cell, square);
    };
    addChild(_cellsGrid.get(), kGridZOrder);
}

// The text starts empty; `startGame` fills it through `gameChangeScores` and `gameChangeTime`. The
// label is already a child of the screen when it is returned, and the caller keeps its own
// reference in a member.
engine::Label* GameLayer::makePanelLabel(const engine::Vec2& position, const engine::Vec2& anchor) {
    engine::Label* label = engine::Label::createWithTTF("", kPanelFont, kPanelFontSize);
    label->setColor(engine::Color3B(255, 243, 214));
    label->enableOutline(engine::Color4B(74, 44, 29, 255), 2.0f);
    label->enableShadow();
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    addChild(label, kPanelZOrder);
    return label;
}

// Positions and label anchors come from the field's background, so each background can arrange the
// panel to suit its picture. Only the scales, font and z-order are fixed here.
void GameLayer::buildPanel() {
    const FieldBackground* layout = _gameField->getBackground();
    _scoresIcon = ScoresIcon::create(widgetFrame(kGameUiSheet, "scores_icon.png"));
    _scoresIcon->setPosition(layout->getScoresIconPosition());
    _scoresIcon->setScale(kPanelIconScale);
    addChild(_scoresIcon.get(), kPanelZOrder);
    _scoresLabel =
        makePanelLabel(layout->getScoresLabelPosition(), layout->getScoresLabelAnchorPoint());

    _timeIcon = TimeIcon::create(widgetFrame(kGameUiSheet, "time_icon.png"));
    _timeIcon->setPosition(layout->getTimeIconPosition());
    _timeIcon->setScale(kPanelIconScale);
    addChild(_timeIcon.get(), kPanelZOrder);
    _timeLabel = makePanelLabel(layout->getTimeLabelPosition(), layout->getTimeLabelAnchorPoint());

    _musicButton = OnOffButton::create();
    _musicButton->setSprites(widgetFrame(kMenusSheet, kKrekerFrame),
                             widgetFrame(kMenusSheet, kKrekerBadFrame),
                             widgetFrame(kMenusSheet, "music_icon.png"),
                             widgetFrame(kMenusSheet, "music_icon_bad.png"));
    _musicButton->setOn(framework::SettingsManager::getInstance()->getBool(kSettingMusic, false),
                        false);
    _musicButton->setPosition(layout->getMusicButtonPosition());
    _musicButton->addTargetWithActionForControlEvents(
        this,
        [this](engine::Ref* sender, engine::Control::EventType event) {
            actionToggleMusic(sender, event);
        },
        engine::Control::EventType::TOUCH_UP_INSIDE);
    addChild(_musicButton.get(), kPanelZOrder);

    engine::SpriteFrame* questionBad = widgetFrame(kGameUiSheet, "question_mark_bad.png");
    _hintButton = KrekerButton::create(widgetFrame(kGameUiSheet, "question_mark.png"), questionBad,
                                       questionBad);
    _hintButton->setPosition(layout->getHintButtonPosition());
    _hintButton->addTargetWithActionForControlEvents(
        this,
        [this](engine::Ref* sender, engine::Control::EventType event) { actionHint(sender, event); },
        engine::Control::EventType::TOUCH_UP_INSIDE);
    addChild(_hintButton.get(), kPanelZOrder);

    _menuButton = KrekerButton::create(widgetFrame(kGameUiSheet, "pause_icon.png"), nullptr, nullptr);
    _menuButton->setPosition(layout->getMenuButtonPosition());
    _menuButton->addTargetWithActionForControlEvents(
        this,
        [this](engine::Ref* sender, engine::Control::EventType event) { actionMenu(sender, event); },
        engine::Control::EventType::TOUCH_UP_INSIDE);
    addChild(_menuButton.get(), kPanelZOrder);
}

// The cursor is optional: without one the round is still playable by touch, so `init` does not
// fail. Its callbacks end in the same handlers as the touches and buttons do.
void GameLayer::buildCursor() {
    _cursor = BoardCursor::create(_cellsGrid.get());
    if (!_cursor) {
        return;
    }
    // Enter and Space tap the cursor's square as a touch does: only a candy that the board
    // would let the player touch.
    _cursor->selectCallback = [this](const IntegerPoint& square) {
        Cell* cell = _cellsGrid->getCell(square);
        if (cell != nullptr && _cellsGrid->getIsInteractive()) {
            cellsGridTap(_cellsGrid.get(), cell, square);
        }
    };
    _cursor->hintCallback = [this] {
        // The key does not pass through the button, so the button's disabled state has to be
        // checked here.
        if (_hintButton->isEnabled()) {
            actionHint(_hintButton.get(), engine::Control::EventType::TOUCH_UP_INSIDE);
        }
    };
    _cursor->pauseCallback = [this] {
        // Passing the button as the sender gives the key the same click sound as a tap on the
        // button.
        actionMenu(_menuButton.get(), engine::Control::EventType::TOUCH_UP_INSIDE);
    };
}

// Deals a round for a new screen, a replay and a restart alike, so it resets everything the
// previous round may have left behind. The record row is looked up again each time, because the
// round just won may have changed it.
void GameLayer::startGame() {
    _cellsGrid->clean();
    // Set directly rather than through `clearSelection`, which would try to deselect a candy on a
    // grid that has just been cleaned.
    _selectedCell = kNoSquare;
    const CellsSet* cells = _gameField->getCellsSet();
    FieldShape* shape = _gameField->getShape();
    _recordRow =
        TableOfRecords::getInstance()->getRecordRow(cells->getIdentifier(), shape->getIdentifier());
    _timePassedShown = false;
    Game* rules = game();
    rules->reset(shape);
    mapGameCellsDataToGrid();
    // Dealt now; the clock starts once nothing stops the player (the enter transition, a
    // popup over the round).
    resumeRoundIfFree();
    // Needed because `gameChangeHints` changes the button only when the count crosses zero, and an
    // old value of -1 counts as having hints. After a round that ended with none, a new count of 3
    // against -1 would leave the button disabled; a new count of 0 disables it again just below.
    _hintButton->setEnabled(true);
    gameChangeScores(rules->getScores(), -1);
    gameChangeTime(rules->getTime(), -1.0f);
    gameChangeHints(rules->getHints(), -1);
}

// Expects the rules to have been reset to the field's shape, since the size is read from them. The
// field translates each of the rules' cell types into one of its skin's before the grid gets it.
void GameLayer::mapGameCellsDataToGrid() {
    const Game* rules = game();
    const IntegerSize size = rules->getSize();
    for (uint32_t x = 0; x < size.width; ++x) {
        for (uint32_t y = 0; y < size.height; ++y) {
            const IntegerPoint square(static_cast<int32_t>(x), static_cast<int32_t>(y));
            _cellsGrid->setCellType(square, _gameField->gameCellTypeToSkinCellType(
                                                rules->getCellType(square.x, square.y)));
        }
    }
}

bool GameLayer::acceptsPlayerInput() const {
    return _enterTransitionFinished && !_leaving && !_popup && !_videoWanted && !_videoShowing;
}

// Unlike `acceptsPlayerInput`, this ignores the video flags, so the pause popup can open while a
// video is wanted although taps on the board are refused. It also asks that the node be running.
bool GameLayer::canOpenPopup() const {
    return _enterTransitionFinished && !_leaving && !_popup && isRunning();
}

// Called wherever a reason to wait may have ended; it starts the clock only when none is left.
// Repeated calls are harmless, as an active round returns early. A cleared board is never resumed,
// so closing the win popup without a replay leaves the clock stopped.
void GameLayer::resumeRoundIfFree() {
    Game* rules = game();
    if (!_enterTransitionFinished || _leaving || _popup || _videoWanted || _videoShowing ||
        !isRunning() || rules->getIsActive() || rules->isGameAreaClean()) {
        return;
    }
    rules->resume();
}

void GameLayer::clearSelection() {
    if (_selectedCell == kNoSquare) {
        return;
    }
    _cellsGrid->setCellSelected(_selectedCell, false, true);
    _selectedCell = kNoSquare;
}

// Works in two steps around `_selectedCell`: the first tap selects, a tap on the same square
// deselects, and a tap on another square tries the pair. After a refused pair neither candy is
// selected, so the player starts again with a fresh first tap.
void GameLayer::cellsGridTap(CellsGrid* /*grid*/, Cell* /*cell*/, const IntegerPoint& square) {
    if (!acceptsPlayerInput()) {
        return;
    }
    if (_selectedCell == kNoSquare) {
        _cellsGrid->setCellSelected(square, true, true);
        _selectedCell = square;
        return;
    }
    if (_selectedCell == square) {
        clearSelection();
        return;
    }
    const IntegerPoint first = _selectedCell;
    // Forgotten before the rules answer: their listeners may shuffle or end the round.
    _selectedCell = kNoSquare;
    const RemoveCellPath path = game()->removeCells(first, square, true);
    // A path with a count of 0 is how the rules refuse a pair.
    if (path.count > 0) {
        _cellsGrid->removePair(first, square, path, true);
        playSound(kSoundPair);
    } else {
        _cellsGrid->setCellSelected(first, false, true);
        playSound(kSoundMistake);
    }
}

void GameLayer::gameChangeScores(int32_t newScores, int32_t oldScores) {
    char text[16];
    // The longest value, -2147483648, needs 11 characters and the terminator, so 16 is enough.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(newScores));
    _scoresLabel->setString(text);
    if (oldScores < 0) {
        return;
    }
    if (newScores > oldScores) {
        _scoresIcon->animateIncrease();
    } else if (newScores < oldScores) {
        _scoresIcon->animateDecrease();
    }
}

void GameLayer::gameChangeTime(float newTime, float oldTime) {
    _timeLabel->setString(framework::formatTime(newTime, false));
    // The animation plays at most once a round, on the first report past the best time. With a
    // best of 95 seconds, a report of 95.1 plays it and sets the flag, and 95.2 returns here.
    if (!_recordRow || oldTime < 0.0f || _timePassedShown) {
        return;
    }
    const double best = _recordRow->getTime();
    // A time of 0 stands for no best time, the value `updateTableOfRecordsWithWin` enters for a
    // round that was not won.
    if (best != 0.0 && static_cast<double>(newTime) > best) {
        _timeIcon->animateTimePassed();
        _timePassedShown = true;
    }
}

// From 3 to 2 hints only the indicator shows. From 1 to 0 the button is also disabled and smokes,
// and from 0 to 1 it is enabled again.
void GameLayer::gameChangeHints(int32_t newHints, int32_t oldHints) {
    if (oldHints >= 0) {
        showHintsLeft(newHints);
    }
    if ((newHints == 0) != (oldHints == 0)) {
        _hintButton->setEnabled(newHints >= 1);
        if (newHints == 0) {
            _hintButton->showSmoke();
        }
    }
    // Comes after the disabling above so that it can undo it: with no hints left the button stays
    // usable if a rewarded video is loaded, because `actionHint` then offers one.
    if (newHints == 0) {
        const framework::AdProvider* video =
            framework::AdsManager::getInstance()->getProviderWithName(kRewardedVideoProvider);
        if (video != nullptr && video->isAdLoaded(kRewardedVideoIdentifier)) {
            _hintButton->setEnabled(true);
        }
    }
}

void GameLayer::gameNoPairs() {
    Game* rules = game();
    if (rules->isGameAreaClean()) {
        playSound(kSoundWin);
        // The records are updated before the popup is built, because the popup shows which of them
        // are new. The result is a set of bits, so one round can bring both a new time and a new
        // score.
        const int news = updateTableOfRecordsWithWin(true);
        showWinPopup((news & TableOfRecords::kNewTimeRecord) != 0,
                     (news & TableOfRecords::kNewScoreRecord) != 0);
        return;
    }
    playSound(kSoundFail);
    // The selected candy is about to fly elsewhere.
    clearSelection();
    _cellsGrid->animateCellsShake(rules->shakeCells());
}

// A negative score is entered as 0, since the cast to unsigned would turn -5 into 4294967291.
int GameLayer::updateTableOfRecordsWithWin(bool won) {
    const Game* rules = game();
    const int32_t scores = rules->getScores();
    TableOfRecordsRow* row = TableOfRecordsRow::create(
        _gameField->getCellsSet()->getIdentifier(), _gameField->getShape()->getIdentifier(),
        scores > 0 ? static_cast<unsigned int>(scores) : 0u,
        won ? static_cast<double>(rules->getTime()) : 0.0);
    return TableOfRecords::getInstance()->updateRecordRow(row);
}

void GameLayer::showWinPopup(bool newTimeRecord, bool newScoreRecord) {
    // The win comes first: a pause or get-hint popup still open goes without a word.
    if (_popup) {
        engine::RefPtr<PopupMenuOwner> open = _popup;
        // Detached first, so that the old popup's end does not reach `onPopupDismissed` and have
        // it log the screen and try to resume the round.
        detachPopup();
        open->dismiss(false);
        // Normally `onPopupDismissStarted` brings the candies back, but that callback has just
        // been removed, so it is done here.
        _cellsGrid->setCellsHidden(false, true);
    }
    const Game* rules = game();
    const int32_t scores = rules->getScores();
    WinMenuOwner* win =
        WinMenuOwner::create(scores > 0 ? static_cast<std::size_t>(scores) : 0u, rules->getTime(),
                             newScoreRecord, newTimeRecord);
    if (win == nullptr) {
        engine::log("GameLayer: the win popup cannot be read");
        return;
    }
    win->setOnReplay([this] {
        startGame();
        reinitBanner();
    });
    _popup = win;
    win->setOnDismissed([this](PopupMenuOwner* gone) { onPopupDismissed(gone); });
    win->present(sceneOf(this), true);
    if (!win->isPresented()) {
        engine::log("GameLayer: the win popup could not be presented");
        // If the reference stayed, `acceptsPlayerInput` and `canOpenPopup` would go on refusing
        // everything for a popup nobody can see.
        detachPopup();
    }
}

// Shows two pictures, a caption and one chosen by the count, on a common node that rises through
// the window's centre. A picture without a frame is left out and the other still shows.
void GameLayer::showHintsLeft(int32_t count) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(window.width / 2.0f, window.height / 2.0f);
    engine::Node* indicator = engine::Node::create();
    indicator->setPosition(engine::Vec2(centre.x, centre.y - kHintsIndicatorRise));
    const auto addPicture = [indicator](const std::string& frame, const engine::Vec2& anchor,
                                        const engine::Vec2& position) {
        engine::SpriteFrame* picture = widgetFrame(kGameUiSheet, frame);
        if (picture == nullptr) {
            return;
        }
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(picture);
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(position);
        sprite->setOpacity(0);
        // The hold is what remains after both fades: 0.5 seconds in, 2.0 - 2 * 0.5 = 1.0 seconds
        // held and 0.5 seconds out. That adds up to the 2 seconds of the rise, so the pictures
        // have faded out when the node is removed.
        sprite->runAction(engine::Sequence::create(
            engine::FadeIn::create(kHintsIndicatorFadeDuration),
            engine::DelayTime::create(kHintsIndicatorDuration - 2.0f * kHintsIndicatorFadeDuration),
            engine::FadeOut::create(kHintsIndicatorFadeDuration)));
        indicator->addChild(sprite);
    };
    // This picture stands on its bottom edge 20 points above the node, and the next hangs by its
    // top edge 20 points below, which leaves a gap of 40 whatever their heights.
    addPicture("hints_left.png", engine::Vec2(0.5f, 0.0f), engine::Vec2(0.0f, 20.0f));
    char name[32];
    std::snprintf(name, sizeof name, "hints_%d.png", static_cast<int>(count));
    addPicture(name, engine::Vec2(0.5f, 1.0f), engine::Vec2(0.0f, -20.0f));
    addChild(indicator, kHintsIndicatorZOrder);
    indicator->runAction(engine::Sequence::create(
        engine::MoveTo::create(kHintsIndicatorDuration,
                               engine::Vec2(centre.x, centre.y + kHintsIndicatorRise)),
        engine::RemoveSelf::create()));
}

void GameLayer::actionToggleMusic(engine::Ref* /*sender*/, engine::Control::EventType /*event*/) {
    // The tap has switched the button already.
    const bool on = _musicButton->isOn();
    // The button stays disabled for the length of its cross-fade, so a second tap cannot switch it
    // in the middle. The timer at the end enables it again.
    _musicButton->setEnabled(false);
    framework::SettingsManager* settings = framework::SettingsManager::getInstance();
    settings->setBool(kSettingMusic, on);
    settings->save();
    framework::SoundManager::getInstance()->setBackgroundMusicIsPlaying(on, true, true);
    scheduleOnce([this](float) { _musicButton->setEnabled(true); },
                 kOnOffButtonFadeAnimationDuration, kEnableMusicButtonKey);
}

// With hints left, a pair is found and removed at once for the player; with none, the get-hint
// popup opens and its confirmation asks for a rewarded video.
void GameLayer::actionHint(engine::Ref* /*sender*/, engine::Control::EventType /*event*/) {
    // Not during a shuffle flight, nor while anything else stops the player.
    if (!acceptsPlayerInput() || !_cellsGrid->getIsInteractive()) {
        return;
    }
    playSound(kSoundClick);
    Game* rules = game();
    if (rules->getHints() > 0) {
        IntegerPoint p;
        IntegerPoint q;
        RemoveCellPath line;
        if (!rules->getHint(p, q, line)) {
            return;
        }
        // A selection left over would pair with the next tap.
        clearSelection();
        playSound(kSoundPair);
        // The returned path is not needed, because `getHint` has already supplied the line that
        // `removePair` draws on the grid.
        rules->removeCells(p, q, false);
        _cellsGrid->removePair(p, q, line, true);
        return;
    }
    // Of the conditions in `canOpenPopup`, only `isRunning` has not been checked by
    // `acceptsPlayerInput` above.
    if (!canOpenPopup()) {
        return;
    }
    GetHintMenuOwner* offer = GetHintMenuOwner::create();
    if (offer == nullptr) {
        engine::log("GameLayer: the get-hint popup cannot be read");
        return;
    }
    offer->setOnConfirm([this](PopupMenuOwner*) { askForRewardedVideo(); });
    // Declining changes nothing more: the round goes on when the popup has gone.
    offer->setOnCancel(nullptr);
    presentPopup(offer);
}

void GameLayer::actionMenu(engine::Ref* sender, engine::Control::EventType /*event*/) {
    if (!canOpenPopup()) {
        return;
    }
    if (sender != nullptr) {
        playSound(kSoundClick);
    }
    PauseMenuOwner* pause = PauseMenuOwner::create();
    if (pause == nullptr) {
        engine::log("GameLayer: the pause popup cannot be read");
        return;
    }
    pause->setDelegate(this);
    presentPopup(pause);
}

// `_popup` is set before anything else, so taps are refused and the clock cannot restart while the
// popup comes up. On failure the steps are undone, and detaching must come before
// `resumeRoundIfFree`, which does nothing while a popup is set.
void GameLayer::presentPopup(PopupMenuOwner* popup) {
    _popup = popup;
    popup->setOnDismissStarted([this](PopupMenuOwner*) { onPopupDismissStarted(); });
    popup->setOnDismissed([this](PopupMenuOwner* gone) { onPopupDismissed(gone); });
    game()->pause();
    _cellsGrid->setCellsHidden(true, true);
    popup->present(sceneOf(this), true);
    if (!popup->isPresented()) {
        engine::log("GameLayer: the popup could not be presented");
        detachPopup();
        _cellsGrid->setCellsHidden(false, true);
        resumeRoundIfFree();
    }
}

// The candies return as the dismissal starts, but the clock waits for `onPopupDismissed`, so the
// player sees the board before time runs.
void GameLayer::onPopupDismissStarted() {
    _cellsGrid->setCellsHidden(false, true);
}

void GameLayer::onPopupDismissed(PopupMenuOwner* popup) {
    // A late call from a popup that has since been replaced must not clear the one now shown.
    if (popup != _popup.get()) {
        return;
    }
    // The popup holds itself until this callback has returned; its callbacks stay.
    _popup = nullptr;
    if (auto* pause = dynamic_cast<PauseMenuOwner*>(popup)) {
        pause->setDelegate(nullptr);
    }
    // On the way to the menu the round must not start again, nor the game screen be logged as
    // opened.
    if (_leaving) {
        return;
    }
    framework::AnalyticsManager::getInstance()->logOpenScreen(kEventScreenGameLayer);
    resumeRoundIfFree();
}

// Only cuts the links between the popup and this screen. It neither dismisses the popup nor shows
// the candies or resumes the round; callers do what they need of that. The casts find the popup
// types that hold further callbacks or a delegate.
void GameLayer::detachPopup() {
    if (!_popup) {
        return;
    }
    // Keeps the popup alive until it has let go of its callbacks.
    engine::RefPtr<PopupMenuOwner> popup = std::move(_popup);
    _popup = nullptr;
    popup->setOnDismissStarted(nullptr);
    popup->setOnDismissed(nullptr);
    if (auto* pause = dynamic_cast<PauseMenuOwner*>(popup.get())) {
        pause->setDelegate(nullptr);
    }
    if (auto* offer = dynamic_cast<GetHintMenuOwner*>(popup.get())) {
        offer->setOnConfirm(nullptr);
        offer->setOnCancel(nullptr);
    }
    if (auto* win = dynamic_cast<WinMenuOwner*>(popup.get())) {
        win->setOnReplay(nullptr);
    }
}

void GameLayer::pauseMenuResume(PauseMenuOwner* /*popup*/) {
    // The round goes on once the popup has gone.
}

void GameLayer::pauseMenuRestart(PauseMenuOwner* /*popup*/) {
    startGame();
    reinitBanner();
}

void GameLayer::pauseMenuQuitToMenu(PauseMenuOwner* /*popup*/) {
    // Set before the menu is asked for, so that a dismissal of the pause popup during the change
    // cannot restart the clock.
    _leaving = true;
    if (!GameScreens::showNewGameMenu(true)) {
        // Nowhere to go: the round stays.
        _leaving = false;
    }
}

// Losing the focus and going to the background may both be reported for one interruption. The
// first opens the popup and pauses the round, so the second finds nothing to do.
void GameLayer::pauseForApplicationEvent() {
    if (game()->getIsActive() && canOpenPopup()) {
        actionMenu(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    }
}

void GameLayer::onEnter() {
    engine::Layer::onEnter();
    addApplicationEventListeners();
}

void GameLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Must be set before `resumeRoundIfFree`, which would otherwise still refuse to start the
    // clock.
    _enterTransitionFinished = true;
    initAds();
    resumeRoundIfFree();
}

void GameLayer::onExitTransitionDidStart() {
    // Cleared when the exit begins rather than when it ends, so taps and new popups are refused
    // throughout the transition.
    _enterTransitionFinished = false;
    stopAds();
    engine::Layer::onExitTransitionDidStart();
}

void GameLayer::onExit() {
    _enterTransitionFinished = false;
    removeApplicationEventListeners();
    // Off the stage no clock runs for this screen.
    if (s_rulesListenerOwner == this) {
        // `Game` is shared: once a newer screen has bound its listeners, a pause from here would
        // stop that screen's clock.
        game()->pause();
    }
    engine::Layer::onExit();
}

// The null checks keep a listener from being registered twice, which would leave the first one
// without a reference to remove it by.
void GameLayer::addApplicationEventListeners() {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    if (!_focusLostListener) {
        _focusLostListener = events->addCustomEventListener(
            engine::kEventApplicationFocusLost,
            [this](engine::EventCustom*) { pauseForApplicationEvent(); });
    }
    if (!_backgroundListener) {
        _backgroundListener = events->addCustomEventListener(
            engine::kEventApplicationDidEnterBackground,
            [this](engine::EventCustom*) { pauseForApplicationEvent(); });
    }
}

// Emptying the references lets the next `onEnter` register again, and makes the destructor's call
// do nothing when `onExit` has already run.
void GameLayer::removeApplicationEventListeners() {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    if (_focusLostListener) {
        events->removeEventListener(_focusLostListener.get());
        _focusLostListener = nullptr;
    }
    if (_backgroundListener) {
        events->removeEventListener(_backgroundListener.get());
        _backgroundListener = nullptr;
    }
}

void GameLayer::playSound(const char* name) {
    framework::SoundManager::getInstance()->playEffect(name);
}

}  // namespace crumbleton
