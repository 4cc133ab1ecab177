#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/Background.h"
#include "board/CellsGrid.h"
#include "board/GameField.h"
#include "content/GameSkin.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/layout/MemberVariableAssigner.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Node.h"
#include "engine/ui/Control.h"
#include "framework/ui/BackButtonRegistration.h"
#include "screens/CandyMenuOwner.h"
#include "screens/ScrollNode.h"

namespace engine {
class EventMouse;
}  // namespace engine

namespace crumbleton {

class MoreGamesButton;

// The analytics screen name of the new-game menu.
inline constexpr const char* kEventScreenNewGame = "screen_new_game";

// The full screen on which the player composes the board before a round. A paging carousel
// browses either the board shapes or the backgrounds of the skin with live previews (a grid of
// random candies in the shape, or the background picture); the chosen item of the other
// dimension stays fixed behind (a background) or over (a grid) the carousel. Two cakes on
// ropes switch the dimension, two more show the best score and time recorded for the chosen
// candy set and shape. The start candy opens the game screen of the chosen field, the back
// candy (and the back key "new_game") the main menu; both go through `GameScreens`.
//
// At most two pages hold preview nodes at a time: the ones the carousel shows. Every index is
// kept inside its list; a skin (or a content store) without shapes, backgrounds or candy sets
// shows an empty carousel, and the start candy then logs and stays. A start asked for while
// the carousel scrolls by animation waits until it has come to rest and starts with that page.
//
// On the desktop the mouse wheel and the left and right arrow keys page the carousel, one page
// per notch or press, like the arrows.
class StartGameMenuOwner : public CandyMenuOwner,
                           public engine::SelectorResolver,
                           public engine::MemberVariableAssigner {
public:
    // The dimension the carousel browses.
    enum class FieldSetting { CELLS_SET = 0, BACKGROUND = 1, SHAPE = 2 };

    // The layout of the menu.
    static constexpr const char* kDefaultLayout = "menus/new_game_menu.ccbi";
    // The back-key name, the banner place and the ads listener key of the menu.
    static constexpr const char* kBackKeyName = "new_game";
    static constexpr const char* kBannerPlace = "new_game";
    static constexpr const char* kAdsListenerKey = "new_game";
    // The banner: 470 design points wide, at the bottom (the ad plugin's position 1).
    static constexpr float kBannerWidth = 470.0f;
    static constexpr int kBannerPosition = 1;
    // Opacities of the fixed node and the previews.
    static constexpr std::uint8_t kDimmedOpacity = 180;
    static constexpr std::uint8_t kDisabledArrowOpacity = 128;
    // Z-orders on the layer: the node behind and the node in front.
    static constexpr int kBehindZOrder = -10;
    static constexpr int kFrontZOrder = -5;
    // The cake swing: a turn of 5 degrees in 0.25 s, then back in 2 s with an elastic ease.
    static constexpr float kCakeSwingAngle = 5.0f;
    static constexpr float kCakeSwingOutDuration = 0.25f;
    static constexpr float kCakeSwingBackDuration = 2.0f;
    static constexpr float kCakeSwingPeriod = 0.3f;
    // The tag of a running cake swing.
    static constexpr int kCakeSwingTag = 6520;

    // A menu read from `file` with the skins of the content store (autoreleased), or null when
    // the layout cannot be read or lacks the carousel "_snField".
    static StartGameMenuOwner* create(const std::string& file = kDefaultLayout);
    // The same with `skins` in place of the content store's (tests give their own).
    static StartGameMenuOwner* create(const std::string& file,
                                      const engine::Vector<GameSkin*>& skins);

    // The skin browsed (the first one), or null without skins.
    GameSkin* currentSkin() const;
    FieldSetting getCurrentSetting() const { return _currentSetting; }
    std::uint32_t getCellsSetIndex() const { return _cellsSetIndex; }
    std::uint32_t getBackgroundIndex() const { return _backgroundIndex; }
    std::uint32_t getShapeIndex() const { return _shapeIndex; }

    // A field of the current skin with the chosen candy set, background and shape, `delta`
    // added to the index of the browsed dimension (autoreleased); null when an index falls
    // outside its list.
    GameField* createGameField(int delta) const;
    // The preview of `field`'s background, centred and as wide as the carousel; null when the
    // background has no node.
    Background* createBackgroundNode(GameField* field) const;
    // A preview grid of `field` as wide as the carousel, not interactive, with the candies of
    // `source` on the same squares, or random ones without a source.
    CellsGrid* createCellsGridNode(GameField* field, CellsGrid* source) const;
    // Centres a background preview on carousel page `page`, moved by `offset`.
    void layoutBackgroundNode(engine::Node* node, int page, const engine::Vec2& offset) const;
    // Places a preview grid so that its background's preview rectangle is centred on carousel
    // page `page`, moved by `offset`.
    void layoutCellsGridNode(CellsGrid* grid, int page, const engine::Vec2& offset) const;

    // Browses `setting` in the carousel; the preview of the old dimension's chosen item stays
    // as the fixed node.
    void setCurrentSetting(FieldSetting setting);
    // The arrows: each enabled unless the chosen item is the first (previous) or last (next).
    void updatePrevNextButtons();
    // Shows the best score and time of the chosen candy set and shape, hiding each that is 0.
    void updateRecords();
    // Rebuilds the fixed grid on the chosen background, keeping its candies.
    void updateCurrentCellsGridBackground();
    // Swings the four cakes in random directions.
    void shakeButtons();
    // Swings `node` (and `sprite` with it) by 5 degrees in `direction` (0: random) and back;
    // the menu stays alive and `done` runs when the swing ends (also when it is cut short).
    void animateCakeOnRope(engine::Node* sprite, engine::Node* node, int direction,
                           std::function<void()> done);

    // The carousel's callbacks: previews for the pages in view; the page it came to rest on
    // becomes the choice.
    void scrollNodeDidScroll(ScrollNode* node);
    void scrollNodeDidEndDecelerating(ScrollNode* node);

    // Handlers of the layout's controls (a null sender: the back key, an arrow key or the
    // wheel).
    void actionStart(Ref* sender, engine::Control::EventType event);
    void actionBack(Ref* sender, engine::Control::EventType event);
    void actionNext(Ref* sender, engine::Control::EventType event);
    void actionPrev(Ref* sender, engine::Control::EventType event);
    void actionShape(Ref* sender, engine::Control::EventType event);
    void actionBackground(Ref* sender, engine::Control::EventType event);
    void actionScores(Ref* sender, engine::Control::EventType event);
    void actionTime(Ref* sender, engine::Control::EventType event);

    // Shows the banner "new_game" once its transition has brought the menu in.
    void onEnterTransitionDidFinish() override;
    // Hides the banner and stops listening to the ads.
    void onExitTransitionDidStart() override;
    void onExit() override;

    MenuItemHandler onResolveCCBCCMenuItemSelector(Ref* target,
                                                   const std::string& selectorName) override;
    // Resolves the eight action names, held while the menu's input is held.
    engine::Control::Handler onResolveCCBCCControlSelector(
        Ref* target, const std::string& selectorName) override;
    // Takes the layout members named after the fields ("_snField", "_nodeBack", …).
    bool onAssignCCBMemberVariable(Ref* target, const std::string& memberVariableName,
                                   engine::Node* node) override;

    ScrollNode* getScrollNode() const { return _snField.get(); }
    // The more-games button at the top-left corner (null when it could not be made).
    MoreGamesButton* getMoreGamesButton() const { return _moreGames.get(); }
    engine::Node* getStartNode() const { return _nodeStart.get(); }
    engine::Node* getBackNode() const { return _nodeBack.get(); }
    engine::Control* getNextButton() const { return _btnNext.get(); }
    engine::Control* getPrevButton() const { return _btnPrev.get(); }
    engine::Control* getShapeButton() const { return _btnShape.get(); }
    engine::Control* getBackgroundButton() const { return _btnBackground.get(); }
    engine::Control* getScoresButton() const { return _btnScores.get(); }
    engine::Control* getTimeButton() const { return _btnTime.get(); }
    engine::Node* getShapeCake() const { return _nodeShape.get(); }
    engine::Label* getScoresLabel() const { return _lblScores.get(); }
    engine::Label* getTimeLabel() const { return _lblTime.get(); }
    Background* getFixedBackground() const { return _fixedBackground.get(); }
    CellsGrid* getFixedCellsGrid() const { return _fixedCellsGrid.get(); }
    // The carousel's pages: a preview node, or null for a page out of view.
    const std::vector<engine::RefPtr<engine::Node>>& getPages() const { return _pages; }
    // Whether a start waits for the carousel to come to rest.
    bool isStartPending() const { return _startPending; }

protected:
    explicit StartGameMenuOwner(const engine::Vector<GameSkin*>& skins);
    ~StartGameMenuOwner() override;

    bool init(const std::string& file) override;
    using MenuOwner::init;

    void setFixedBackground(Background* node);
    void setFixedCellsGid(CellsGrid* grid);

private:
    // The number of items of `setting` in the current skin.
    std::size_t itemCount(FieldSetting setting) const;
    // The chosen index of `setting`.
    std::uint32_t& chosenIndex(FieldSetting setting);
    std::uint32_t chosenIndex(FieldSetting setting) const;
    // The carousel's page size (its content size).
    engine::Size pageSize() const;
    // A preview for page `page` of the browsed dimension, laid out there; null when none can
    // be made.
    engine::Node* createPageNode(int page) const;
    // Opens the game screen of the chosen field (stores the choice first); logs and stays
    // when the choice cannot be played.
    void startGame();
    void onKeyPressed(engine::KeyCode key);
    void onMouseScroll(engine::EventMouse* event);
    // Pages the carousel by `pages` (animated) unless it scrolls by animation already.
    void pageBy(int pages);
    void swingCake(engine::Node* sprite, engine::Node* node, engine::Control* disabledMeanwhile);
    void stopListeningToAds();

    engine::Vector<GameSkin*> _skins;
    std::size_t _skinIndex = 0;
    std::uint32_t _cellsSetIndex = 0;
    std::uint32_t _backgroundIndex = 0;
    std::uint32_t _shapeIndex = 0;
    FieldSetting _currentSetting = FieldSetting::SHAPE;
    engine::RefPtr<Background> _fixedBackground;
    engine::RefPtr<CellsGrid> _fixedCellsGrid;
    std::vector<engine::RefPtr<engine::Node>> _pages;

    engine::RefPtr<MoreGamesButton> _moreGames;
    engine::RefPtr<ScrollNode> _snField;
    engine::RefPtr<engine::Node> _nodeBack;
    engine::RefPtr<engine::Node> _nodeStart;
    engine::RefPtr<engine::Control> _btnNext;
    engine::RefPtr<engine::Control> _btnPrev;
    engine::RefPtr<engine::Node> _nodeShape;
    engine::RefPtr<engine::Node> _spriteShape;
    engine::RefPtr<engine::Control> _btnShape;
    engine::RefPtr<engine::Node> _nodeBackground;
    engine::RefPtr<engine::Node> _spriteBackground;
    engine::RefPtr<engine::Control> _btnBackground;
    engine::RefPtr<engine::Node> _nodeScores;
    engine::RefPtr<engine::Node> _spriteScores;
    engine::RefPtr<engine::Control> _btnScores;
    engine::RefPtr<engine::Label> _lblScores;
    engine::RefPtr<engine::Node> _nodeTime;
    engine::RefPtr<engine::Node> _spriteTime;
    engine::RefPtr<engine::Control> _btnTime;
    engine::RefPtr<engine::Label> _lblTime;

    framework::BackButtonRegistration _backKey;
    engine::RefPtr<engine::EventListenerKeyboard> _keyListener;
    engine::RefPtr<engine::EventListenerMouse> _wheelListener;
    bool _listeningToAds = false;
    bool _startPending = false;
};

}  // namespace crumbleton
