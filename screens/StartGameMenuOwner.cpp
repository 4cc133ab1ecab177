/*
 * Runs the menu in which the player composes a board on a paged carousel and starts a game with
 * it. Three indices (candy set, background, shape) hold the choice; one dimension is browsed
 * through _pages while the preview of the other lies fixed on the layer. Offset changes build the
 * pages in view and drop the rest, and coming to rest writes the page into the browsed index, then
 * refreshes arrows and records. Starting waits for that rest, builds a field from the indices,
 * stores their identifiers and opens the game screen.
 */
#include "screens/StartGameMenuOwner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "content/CRBSettingsManager.h"
#include "content/DataProvider.h"
#include "content/TableOfRecords.h"
#include "engine/actions/ActionWithCompletion.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventMouse.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/math/Vec4.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/BannerAd.h"
#include "framework/services/AnalyticsManager.h"
#include "framework/settings/FormatUtils.h"
#include "framework/sound/SoundManager.h"
#include "screens/GameScreens.h"
#include "screens/ScrollNodeLoader.h"
#include "screens/widgets/MoreGamesButton.h"

namespace crumbleton {

namespace {

using FieldSetting = StartGameMenuOwner::FieldSetting;

// The index `page` of a list of `count` items: clamped into it (0 for an empty list).
std::size_t clampedPage(double page, std::size_t count) {
    // Written as a negated test so that NaN also gives 0. Negative pages, as when the carousel is
    // pulled past its first page, must stop here because converting a negative double to an
    // unsigned type is undefined. With 5 items, page 7 gives 4.
    if (count == 0 || !(page > 0.0)) {
        return 0;
    }
    return static_cast<std::size_t>(std::min(page, static_cast<double>(count - 1)));
}

// Gives null rather than reading past the end, so an empty list or an index that no longer fits
// reads as no record.
template <typename Record>
Record* recordAt(const engine::Vector<Record*>& records, std::uint32_t index) {
    return index < records.size() ? records.at(index) : nullptr;
}

// A turn by `degrees` in 0.25 s and back in 2 s with an elastic ease.
engine::FiniteTimeAction* cakeSwing(float degrees) {
    // The two turns are equal and opposite, so a swing that runs to its end is back at its
    // starting angle. The elastic ease applies to the way back alone.
    return engine::Sequence::create(
        engine::RotateBy::create(StartGameMenuOwner::kCakeSwingOutDuration, degrees),
        engine::EaseElasticOut::create(
            engine::RotateBy::create(StartGameMenuOwner::kCakeSwingBackDuration, -degrees),
            StartGameMenuOwner::kCakeSwingPeriod));
}

// The position of `index` in `records` for a stored identifier, or 0 when it is not there.
template <typename Lookup>
std::uint32_t storedIndex(const char* key, Lookup lookup) {
    const std::string identifier =
        CRBSettingsManager::getInstance()->getString(key, std::string());
    const int index = lookup(identifier);
    // A negative result means the stored identifier was not found, and the first item is taken.
    // For an empty list 0 is out of range too, so users of the index still have to compare it with
    // the count.
    return index < 0 ? 0 : static_cast<std::uint32_t>(index);
}

}  // namespace

StartGameMenuOwner* StartGameMenuOwner::create(const std::string& file) {
    return create(file, DataProvider::getInstance()->getGameSkins());
}

StartGameMenuOwner* StartGameMenuOwner::create(const std::string& file,
                                               const engine::Vector<GameSkin*>& skins) {
    auto* menu = new StartGameMenuOwner(skins);
    // The menu joins the autorelease pool only after init succeeds, so on failure this function is
    // still its sole owner and deletes it directly.
    if (!menu->init(file)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

StartGameMenuOwner::StartGameMenuOwner(const engine::Vector<GameSkin*>& skins) : _skins(skins) {}

// The carousel is reference counted and may outlive the menu, while its callbacks hold a bare
// this; clearing them keeps a later scroll from calling into a destroyed menu. The carousel is
// null here when init failed for lack of it.
StartGameMenuOwner::~StartGameMenuOwner() {
    stopListeningToAds();
    if (_snField) {
        _snField->setOnDidScroll(nullptr);
        _snField->setOnDidEndDecelerating(nullptr);
    }
}

// Builds the menu from its layout and restores the last choice. The carousel is the one layout
// member whose absence makes it fail; without any skins it still succeeds, with no pages.
bool StartGameMenuOwner::init(const std::string& file) {
    // Has to come before MenuOwner::init, which reads the layout: the custom class ScrollNode can
    // only be built once its loader is known.
    engine::NodeLoaderLibrary::getInstance()->registerNodeLoader(ScrollNodeLoader::kClassName,
                                                                 ScrollNodeLoader::create());
    if (!MenuOwner::init(file)) {
        return false;
    }
    if (!_snField) {
        engine::log("StartGameMenuOwner: %s lacks the carousel _snField", file.c_str());
        return false;
    }
    framework::AnalyticsManager::getInstance()->logOpenScreen(kEventScreenNewGame);
    _moreGames = MoreGamesButton::addToTopLeftOf(getLayer());
    _backKey.add(kBackKeyName, guardBackKeyHandler([this] {
                     actionBack(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
                 }));

    _snField->setOnDidScroll([this](ScrollNode* node) { scrollNodeDidScroll(node); });
    _snField->setOnDidEndDecelerating(
        [this](ScrollNode* node) { scrollNodeDidEndDecelerating(node); });
    // Paging and the page frame may snap the offset and so call back at once. That does no harm
    // here, since scrollNodeDidScroll returns while _pages is empty.
    _snField->setPaging(true);
    _snField->setPageFrame(engine::Rect(engine::Vec2::ZERO, pageSize()));

    // The desktop's ways to page: the arrow keys and the wheel, held like the controls.
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Keys and wheel reach the actions directly, not through guardControlHandler as the layout's
    // buttons do, so both listeners test isInputHeld themselves. Without that the player could
    // turn pages while a pending start waits for the carousel.
    _keyListener = engine::EventListenerKeyboard::create();
    _keyListener->onKeyPressed = [this](engine::KeyCode key, engine::Event*) {
        if (!isInputHeld()) {
            onKeyPressed(key);
        }
    };
    dispatcher->addEventListenerWithSceneGraphPriority(_keyListener.get(), getLayer());
    _wheelListener = engine::EventListenerMouse::create();
    _wheelListener->onMouseScroll = [this](engine::EventMouse* event) {
        if (!isInputHeld()) {
            onMouseScroll(event);
        }
    };
    dispatcher->addEventListenerWithSceneGraphPriority(_wheelListener.get(), getLayer());

    // The indices must be restored before setCurrentSetting runs, because it reads them to place
    // the carousel on the chosen page and to build the fixed preview.
    _skinIndex = 0;
    if (const GameSkin* skin = currentSkin()) {
        _cellsSetIndex = storedIndex(kSettingsPropertyLastCellsSetId, [skin](const std::string& id) {
            return skin->indexOfCellsSetWithIdentifier(id);
        });
        _backgroundIndex =
            storedIndex(kSettingsPropertyLastFieldBackgroundId, [skin](const std::string& id) {
                return skin->indexOfBackgroundWithIdentifier(id);
            });
        _shapeIndex = storedIndex(kSettingsPropertyLastFieldShapeId, [skin](const std::string& id) {
            return skin->indexOfShapeWithIdentifier(id);
        });
    } else {
        engine::log("StartGameMenuOwner: there are no skins; the carousel stays empty");
    }
    setCurrentSetting(FieldSetting::SHAPE);
    updateRecords();
    return true;
}

// --- The choice ----------------------------------------------------------------------------

GameSkin* StartGameMenuOwner::currentSkin() const {
    return _skinIndex < _skins.size() ? _skins.at(_skinIndex) : nullptr;
}

// This is also the number of carousel pages for the dimension. Without a skin it is 0, which
// leaves the carousel empty and both arrows disabled.
std::size_t StartGameMenuOwner::itemCount(FieldSetting setting) const {
    const GameSkin* skin = currentSkin();
    if (skin == nullptr) {
        return 0;
    }
    switch (setting) {
        case FieldSetting::CELLS_SET:
            return skin->getCellSets().size();
        case FieldSetting::BACKGROUND:
            return skin->getBackgrounds().size();
        case FieldSetting::SHAPE:
            return skin->getShapes().size();
    }
    return 0;
}

// Returns a reference so that scrollNodeDidEndDecelerating can store the new page through it.
// SHAPE breaks out to the last line, which gives the function a return on every path.
std::uint32_t& StartGameMenuOwner::chosenIndex(FieldSetting setting) {
    switch (setting) {
        case FieldSetting::CELLS_SET:
            return _cellsSetIndex;
        case FieldSetting::BACKGROUND:
            return _backgroundIndex;
        case FieldSetting::SHAPE:
            break;
    }
    return _shapeIndex;
}

std::uint32_t StartGameMenuOwner::chosenIndex(FieldSetting setting) const {
    // The cast only lets both overloads share one switch. The result is copied out, so nothing is
    // modified through it.
    return const_cast<StartGameMenuOwner*>(this)->chosenIndex(setting);
}

// Builds a field from the chosen indices, with the browsed dimension moved by delta and the other
// two left as they are. Delta 0 describes the current choice. Returns null without a skin or when
// any of the three indices falls outside its list, so callers must check the result.
GameField* StartGameMenuOwner::createGameField(int delta) const {
    GameSkin* skin = currentSkin();
    if (skin == nullptr) {
        return nullptr;
    }
    // Signed 64-bit arithmetic lets a step before the first item be seen: index 0 with delta -1
    // gives -1, which inside rejects, where unsigned arithmetic would wrap to a huge number.
    const auto shifted = [this, delta](FieldSetting setting) -> long long {
        const long long index = chosenIndex(setting);
        return setting == _currentSetting ? index + delta : index;
    };
    const long long cellsSet = shifted(FieldSetting::CELLS_SET);
    const long long background = shifted(FieldSetting::BACKGROUND);
    const long long shape = shifted(FieldSetting::SHAPE);
    const auto inside = [](long long index, std::size_t count) {
        return index >= 0 && static_cast<unsigned long long>(index) < count;
    };
    if (!inside(cellsSet, skin->getCellSets().size()) ||
        !inside(background, skin->getBackgrounds().size()) ||
        !inside(shape, skin->getShapes().size())) {
        return nullptr;
    }
    GameField* field = GameField::create();
    field->setSkin(skin);
    field->setCellsSetIndex(static_cast<std::uint32_t>(cellsSet));
    field->setBackgroundIndex(static_cast<std::uint32_t>(background));
    field->setShapeIndex(static_cast<std::uint32_t>(shape));
    return field;
}

// --- Switching the browsed dimension -------------------------------------------------------

void StartGameMenuOwner::setCurrentSetting(FieldSetting setting) {
    const FieldSetting old = _currentSetting;
    _currentSetting = setting;
    // Each button is enabled only while the other dimension is browsed, so the current one cannot
    // be chosen again.
    if (_btnShape) {
        _btnShape->setEnabled(setting == FieldSetting::BACKGROUND);
    }
    if (_btnBackground) {
        _btnBackground->setEnabled(setting == FieldSetting::SHAPE);
    }

    // The preview of the old dimension's choice stays on as the fixed node.
    const std::uint32_t oldIndex = chosenIndex(old);
    // Null on the first call, when there are no pages yet, and also when the chosen page has been
    // scrolled out of view and dropped. The block that fills empty fixed nodes below covers both
    // cases.
    engine::Node* oldPage = oldIndex < _pages.size() ? _pages[oldIndex].get() : nullptr;
    if (old == FieldSetting::BACKGROUND) {
        // The cast guards against a page of another kind; then the fixed node is simply left as it
        // was.
        if (auto* background = dynamic_cast<Background*>(oldPage)) {
            setFixedBackground(background);
        }
    } else if (auto* grid = dynamic_cast<CellsGrid*>(oldPage)) {
        setFixedCellsGid(grid);
    }

    // Fills only what is still missing. A field that cannot be built leaves the fixed nodes null,
    // which is why every later use tests them.
    if (GameField* field = createGameField(0)) {
        if (!_fixedBackground) {
            setFixedBackground(createBackgroundNode(field));
        }
        if (!_fixedCellsGrid) {
            setFixedCellsGid(createCellsGridNode(field, nullptr));
        }
    }
    const bool shapes = setting == FieldSetting::SHAPE;
    // The dimension being browsed is shown in full and the fixed one is dimmed: the background
    // while shapes are browsed, the candies while backgrounds are.
    if (_fixedBackground) {
        _fixedBackground->setOpacity(shapes ? kDimmedOpacity : std::uint8_t{255});
    }
    if (_fixedCellsGrid) {
        _fixedCellsGrid->setCellsOpacity(shapes ? 255.0f : kDimmedOpacity, false);
    }

    // Keep the nodes alive while they are moved between parents.
    const engine::RefPtr<Background> fixedBackground = _fixedBackground;
    const engine::RefPtr<CellsGrid> fixedGrid = _fixedCellsGrid;
    if (fixedBackground) {
        fixedBackground->removeFromParent(true);
    }
    if (fixedGrid) {
        fixedGrid->removeFromParent(true);
    }
    // Old pages have to leave the content node before _pages is reset. Dropping only the
    // references would leave them attached to it and drawn among the new pages.
    for (const engine::RefPtr<engine::Node>& page : _pages) {
        if (page) {
            page->removeFromParent(true);
        }
    }
    const std::size_t count = itemCount(setting);
    _pages.assign(count, nullptr);

    const std::uint32_t chosen = chosenIndex(setting);
    const int chosenPage = static_cast<int>(chosen);
    engine::Node* content = _snField->getContentNode();
    // Hands the matching fixed preview over to the carousel as its chosen page and clears the
    // fixed slot, so no node is both page and fixed. scrollNodeDidScroll then finds that slot
    // filled and builds nothing for it. An index beyond the list, as with an empty one, skips
    // this.
    if (chosen < count) {
        if (setting == FieldSetting::BACKGROUND && fixedBackground) {
            _pages[chosen] = fixedBackground.get();
            content->addChild(fixedBackground.get());
            layoutBackgroundNode(fixedBackground.get(), chosenPage, engine::Vec2::ZERO);
            setFixedBackground(nullptr);
        } else if (setting != FieldSetting::BACKGROUND && fixedGrid) {
            _pages[chosen] = fixedGrid.get();
            content->addChild(fixedGrid.get());
            layoutCellsGridNode(fixedGrid.get(), chosenPage, engine::Vec2::ZERO);
            setFixedCellsGid(nullptr);
        }
    }

    // The node that stays fixed lies on the layer, over or under the carousel.
    const engine::Vec2 carouselOrigin = _snField->getBoundingBox().origin;
    if (_fixedBackground) {
        layoutBackgroundNode(_fixedBackground.get(), 0, carouselOrigin);
        getLayer()->addChild(_fixedBackground.get(), kBehindZOrder);
        // The carousel's own order changes along with the fixed node, so that the candies are
        // drawn over the background whichever of them is being browsed.
        _snField->setLocalZOrder(kFrontZOrder);
    }
    if (_fixedCellsGrid) {
        layoutCellsGridNode(_fixedCellsGrid.get(), 0, carouselOrigin);
        getLayer()->addChild(_fixedCellsGrid.get(), kFrontZOrder);
        _snField->setLocalZOrder(kBehindZOrder);
    }

    const engine::Size size = pageSize();
    // The content is one row of pages: 5 pages of width 300 make it 1500 wide, and chosen page 3
    // lies at offset 900. The size goes first, since it sets the range the carousel scrolls in.
    // Either call may run scrollNodeDidScroll, which needs _pages at its new length.
    _snField->setContentNodeSize(engine::Size(static_cast<float>(count) * size.width, size.height));
    _snField->setContentOffset(engine::Vec2(static_cast<float>(chosenPage) * size.width, 0.0f),
                               false);
    // Fill the pages in view also when the offset stayed where it was.
    scrollNodeDidScroll(_snField.get());
    updatePrevNextButtons();
}

// --- The carousel --------------------------------------------------------------------------

void StartGameMenuOwner::scrollNodeDidScroll(ScrollNode* node) {
    const float width = node->getPageFrame().size.width;
    if (!(width > 0.0f) || _pages.empty()) {
        return;
    }
    const double x = node->getContentOffset().x;
    const std::size_t first = clampedPage(std::trunc(x / width), _pages.size());
    // The last page is the one under the view's right edge less one point, so a page resting
    // exactly in view does not pull in its neighbour. With width 300, offset 300 gives 599 / 300,
    // page 1 alone; offset 450 gives pages 1 and 2. Past either end both values are clamped to an
    // existing page.
    const std::size_t last = clampedPage(std::trunc((x + width - 1.0) / width), _pages.size());
    for (std::size_t page = 0; page < _pages.size(); ++page) {
        if ((page < first || page > last) && _pages[page]) {
            _pages[page]->removeFromParent(true);
            _pages[page] = nullptr;
        }
    }
    for (std::size_t page = first; page <= last; ++page) {
        if (_pages[page]) {
            continue;
        }
        // A null preview leaves the slot empty, and the next offset change tries again.
        if (engine::Node* preview = createPageNode(static_cast<int>(page))) {
            _pages[page] = preview;
            node->getContentNode()->addChild(preview);
        }
    }
}

// Turns the page the carousel rests on into the choice. The report also comes when nothing
// changed, such as after a tap, so the grid is rebuilt and the buttons shaken only for a different
// page.
void StartGameMenuOwner::scrollNodeDidEndDecelerating(ScrollNode* node) {
    const std::size_t count = itemCount(_currentSetting);
    const float width = node->getPageFrame().size.width;
    if (count > 0 && width > 0.0f) {
        // At rest the offset lies on a page; rounding keeps a page whose offset is not exactly
        // a multiple of the width from reading as the one before.
        const std::size_t page = clampedPage(std::round(node->getContentOffset().x / width), count);
        std::uint32_t& chosen = chosenIndex(_currentSetting);
        const bool changed = chosen != page;
        chosen = static_cast<std::uint32_t>(page);
        if (changed && _currentSetting == FieldSetting::BACKGROUND) {
            // The fixed grid is built from a field that includes the background, so it has to
            // follow a new one. While shapes are browsed the grids are pages and there is no fixed
            // grid to replace.
            updateCurrentCellsGridBackground();
        }
        updatePrevNextButtons();
        updateRecords();
        if (changed) {
            shakeButtons();
        }
    }
    // Comes last so that startGame reads the index stored above. The flag is cleared and input
    // released first, so a start that startGame refuses leaves the menu usable.
    if (_startPending) {
        _startPending = false;
        releaseInput();
        startGame();
    }
}

void StartGameMenuOwner::updateCurrentCellsGridBackground() {
    // This reference keeps the old grid alive after it leaves the layer, because it is still
    // passed to createCellsGridNode for building its successor.
    const engine::RefPtr<CellsGrid> old = _fixedCellsGrid;
    if (old) {
        old->removeFromParent(true);
    }
    GameField* field = createGameField(0);
    CellsGrid* grid = field != nullptr ? createCellsGridNode(field, old.get()) : nullptr;
    // Also runs with null, so when no new grid can be made the removed one does not remain as the
    // fixed node.
    setFixedCellsGid(grid);
    if (grid != nullptr) {
        layoutCellsGridNode(grid, 0, _snField->getBoundingBox().origin);
        // Repeats what setCurrentSetting does for the fixed grid while backgrounds are browsed; a
        // new grid would otherwise stand out at full opacity until the next switch.
        grid->setCellsOpacity(kDimmedOpacity, false);
        getLayer()->addChild(grid, kFrontZOrder);
    }
}

void StartGameMenuOwner::updatePrevNextButtons() {
    const std::size_t index = chosenIndex(_currentSetting);
    const std::size_t count = itemCount(_currentSetting);
    const auto show = [](engine::Control* button, bool enabled) {
        if (button != nullptr) {
            button->setEnabled(enabled);
            button->setOpacity(enabled ? std::uint8_t{255} : kDisabledArrowOpacity);
        }
    };
    show(_btnPrev.get(), index > 0);
    // Adding to the index instead of subtracting from the count keeps an empty list correct: 1 < 0
    // is false, whereas 0 - 1 would wrap around and enable the arrow.
    show(_btnNext.get(), index + 1 < count);
}

// Looks up the record for the chosen candy set and shape; the background plays no part. A missing
// skin, item or row counts as zero, and a zero hides its label instead of showing 0.
void StartGameMenuOwner::updateRecords() {
    const GameSkin* skin = currentSkin();
    const CellsSet* set = skin != nullptr ? recordAt(skin->getCellSets(), _cellsSetIndex) : nullptr;
    const FieldShape* shape = skin != nullptr ? recordAt(skin->getShapes(), _shapeIndex) : nullptr;
    const TableOfRecordsRow* row =
        set != nullptr && shape != nullptr
            ? TableOfRecords::getInstance()->getRecordRow(set->getIdentifier(),
                                                          shape->getIdentifier())
            : nullptr;
    const unsigned int scores = row != nullptr ? row->getScores() : 0;
    const double time = row != nullptr ? row->getTime() : 0.0;
    if (_lblScores) {
        _lblScores->setVisible(scores != 0);
        if (scores != 0) {
            _lblScores->setString(std::to_string(scores));
        }
    }
    if (_lblTime) {
        _lblTime->setVisible(time != 0.0);
        if (time != 0.0) {
            _lblTime->setString(framework::formatTime(time, false));
        }
    }
}

// --- Cakes ---------------------------------------------------------------------------------

void StartGameMenuOwner::animateCakeOnRope(engine::Node* sprite, engine::Node* node,
                                           int direction, std::function<void()> done) {
    if (node == nullptr) {
        if (done) {
            done();
        }
        return;
    }
    const int turn = direction != 0 ? direction : (lrand48() % 2 == 1 ? -1 : 1);
    const float degrees = kCakeSwingAngle * static_cast<float>(turn);
    // A swing still running ends first (back at rest), so the new one starts from there.
    node->stopAllActionsByTag(kCakeSwingTag);
    if (sprite != nullptr) {
        sprite->stopAllActionsByTag(kCakeSwingTag);
    }
    const auto swing = [degrees](engine::Node* swung, std::function<void()> then) {
        // Read only after the running swings were stopped, or a half-turned angle would be taken
        // as the rest position and the cake would stay crooked. The completion sets this angle
        // again, which also corrects a swing cut short.
        const float rest = swung->getRotation();
        engine::RefPtr<engine::Node> held(swung);
        auto* action = engine::ActionWithCompletion::create(
            cakeSwing(degrees), [held, rest, then = std::move(then)](bool) {
                held->setRotation(rest);
                if (then) {
                    then();
                }
            });
        if (action != nullptr) {
            action->setTag(kCakeSwingTag);
            swung->runAction(action);
        }
    };
    // The completion uses this, so the menu keeps itself alive until the swing ends. Giving the
    // reference back by autorelease rather than release lets the completion finish before the menu
    // can be destroyed.
    retain();
    swing(node, [this, done = std::move(done)] {
        if (done) {
            done();
        }
        autorelease();
    });
    if (sprite != nullptr) {
        // The sprite's swing gets no completion, so done runs once even though two nodes swing.
        swing(sprite, nullptr);
    }
}

void StartGameMenuOwner::swingCake(engine::Node* sprite, engine::Node* node,
                                   engine::Control* disabledMeanwhile) {
    // The completion captures this counted reference, so the button still exists when it is
    // enabled again. If node is null the completion runs immediately and the button does not stay
    // disabled.
    engine::RefPtr<engine::Control> button(disabledMeanwhile);
    if (button) {
        button->setEnabled(false);
    }
    animateCakeOnRope(sprite, node, 0, [button] {
        if (button) {
            button->setEnabled(true);
        }
    });
}

void StartGameMenuOwner::shakeButtons() {
    // Shape and background pass no button: the completion would enable it regardless, overriding
    // the state setCurrentSetting gave it.
    swingCake(_spriteShape.get(), _nodeShape.get(), nullptr);
    swingCake(_spriteBackground.get(), _nodeBackground.get(), nullptr);
    swingCake(_spriteTime.get(), _nodeTime.get(), _btnTime.get());
    swingCake(_spriteScores.get(), _nodeScores.get(), _btnScores.get());
}

// --- Handlers ------------------------------------------------------------------------------

void StartGameMenuOwner::pageBy(int pages) {
    if (_snField->isScrollingAnimated()) {
        return;
    }
    _snField->scrollToPageRelative(pages, 0, true);
}

void StartGameMenuOwner::onKeyPressed(engine::KeyCode key) {
    if (key == engine::KeyCode::KEY_RIGHT_ARROW) {
        actionNext(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    } else if (key == engine::KeyCode::KEY_LEFT_ARROW) {
        actionPrev(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    }
}

void StartGameMenuOwner::onMouseScroll(engine::EventMouse* event) {
    // Turning the wheel towards the user, or to the right, brings the next page.
    const float towardsNext = event->getScrollX() - event->getScrollY();
    if (towardsNext > 0.0f) {
        actionNext(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    } else if (towardsNext < 0.0f) {
        actionPrev(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    }
}

void StartGameMenuOwner::actionNext(Ref* /*sender*/, engine::Control::EventType /*event*/) {
    pageBy(+1);
}

void StartGameMenuOwner::actionPrev(Ref* /*sender*/, engine::Control::EventType /*event*/) {
    pageBy(-1);
}

void StartGameMenuOwner::actionShape(Ref* /*sender*/, engine::Control::EventType /*event*/) {
    // Switching resets the pages and the offset, which must not happen under a running animated
    // scroll towards a page of the old dimension.
    if (_snField->isScrollingAnimated()) {
        return;
    }
    setCurrentSetting(FieldSetting::SHAPE);
    animateCakeOnRope(_spriteShape.get(), _nodeShape.get(), 0, nullptr);
}

void StartGameMenuOwner::actionBackground(Ref* /*sender*/, engine::Control::EventType /*event*/) {
    if (_snField->isScrollingAnimated()) {
        return;
    }
    setCurrentSetting(FieldSetting::BACKGROUND);
    animateCakeOnRope(_spriteBackground.get(), _nodeBackground.get(), 0, nullptr);
}

void StartGameMenuOwner::actionScores(Ref* /*sender*/, engine::Control::EventType /*event*/) {}

void StartGameMenuOwner::actionTime(Ref* /*sender*/, engine::Control::EventType /*event*/) {}

void StartGameMenuOwner::actionStart(Ref* sender, engine::Control::EventType /*event*/) {
    tapCandyButton(sender, _nodeStart.get(), 1.0f, TapWobble::Any, [this] {
        // The choice is the page the carousel comes to rest on: wait for it, held.
        const bool moving =
            _snField->isScrollingAnimated() || _snField->getVelocity() != engine::Vec2::ZERO;
        if (moving) {
            // scrollNodeDidEndDecelerating picks this up once the carousel rests. Input is held
            // until then so that nothing else changes the choice or leaves the menu.
            _startPending = true;
            holdInput();
            return;
        }
        startGame();
    });
}

void StartGameMenuOwner::startGame() {
    // Holds the field for the whole function, so it stays valid through the saving and the change
    // of screen.
    const engine::RefPtr<GameField> field(createGameField(0));
    if (!field) {
        engine::log(
            "StartGameMenuOwner: no game to start: the skin lacks a shape, a background or a "
            "candy set");
        return;
    }
    if (!field->isPlayable()) {
        engine::log("StartGameMenuOwner: the chosen board cannot be played; staying");
        return;
    }
    CRBSettingsManager* settings = CRBSettingsManager::getInstance();
    // Reached only for a playable board, so a refused choice does not replace the stored one.
    // Identifiers are saved instead of indices, so init finds the same items even if their order
    // in the skin changes.
    settings->setString(kSettingsPropertyLastCellsSetId, field->getCellsSet()->getIdentifier());
    settings->setString(kSettingsPropertyLastFieldBackgroundId,
                        field->getBackground()->getIdentifier());
    settings->setString(kSettingsPropertyLastFieldShapeId, field->getShape()->getIdentifier());
    settings->save();
    GameScreens::showGameScreen(field.get(), true);
}

void StartGameMenuOwner::actionBack(Ref* sender, engine::Control::EventType /*event*/) {
    // The back key handler passes no sender. There is no tapped button to animate then, so the
    // main menu is shown directly.
    if (sender == nullptr) {
        GameScreens::showMainMenu(true);
        return;
    }
    tapCandyButton(sender, _nodeBack.get(), 1.0f, TapWobble::Any,
                   [] { GameScreens::showMainMenu(true); });
}

// --- Entering and leaving ------------------------------------------------------------------

void StartGameMenuOwner::onEnterTransitionDidFinish() {
    framework::AdsManager* ads = framework::AdsManager::getInstance();
    _listeningToAds = true;
    // Added before the preload below, so a state change that the preload causes is not missed. The
    // listener captures nothing and asks the manager for the banner's state, so it does not depend
    // on the menu being alive.
    ads->getOnChangeState().add(kAdsListenerKey, [](const std::string&, framework::AdResult,
                                                    const std::string&) {
        framework::AdsManager* manager = framework::AdsManager::getInstance();
        if (manager->isBannerReady(kBannerPlace)) {
            manager->presentBanner(kBannerPlace);
        }
    });
    ads->preloadBanner(kBannerPlace, false, kBannerPosition,
                       engine::Size(kBannerWidth, kBannerWidth * framework::kBannerRatio),
                       engine::Vec4());
}

void StartGameMenuOwner::onExitTransitionDidStart() {
    stopListeningToAds();
}

void StartGameMenuOwner::onExit() {
    stopListeningToAds();
}

// Called when the exit transition starts, on exit and from the destructor. The flag makes repeated
// calls do nothing, and so does leaving before the entering transition finished, when no listener
// was added.
void StartGameMenuOwner::stopListeningToAds() {
    if (!_listeningToAds) {
        return;
    }
    _listeningToAds = false;
    framework::AdsManager* ads = framework::AdsManager::getInstance();
    ads->hideBanner(kBannerPlace);
    ads->getOnChangeState().remove(kAdsListenerKey);
}

// --- Layout bindings -----------------------------------------------------------------------

engine::SelectorResolver::MenuItemHandler StartGameMenuOwner::onResolveCCBCCMenuItemSelector(
    Ref* /*target*/, const std::string& /*selectorName*/) {
    // The layout's buttons act through controls, so no menu item selector resolves to a handler
    // here.
    return {};
}

engine::Control::Handler StartGameMenuOwner::onResolveCCBCCControlSelector(
    Ref* target, const std::string& selectorName) {
    if (target != this) {
        return {};
    }
    using Action = void (StartGameMenuOwner::*)(Ref*, engine::Control::EventType);
    // The names are those layouts use for their selectors, so renaming one here breaks its button.
    // The table holds plain member pointers and is shared by all menus; this is bound only in the
    // handler returned below.
    static const std::pair<const char*, Action> kActions[] = {
        {"actionBack", &StartGameMenuOwner::actionBack},
        {"actionStart", &StartGameMenuOwner::actionStart},
        {"actionNext", &StartGameMenuOwner::actionNext},
        {"actionPrev", &StartGameMenuOwner::actionPrev},
        {"actionShape", &StartGameMenuOwner::actionShape},
        {"actionBackground", &StartGameMenuOwner::actionBackground},
        {"actionScores", &StartGameMenuOwner::actionScores},
        {"actionTime", &StartGameMenuOwner::actionTime},
    };
    for (const auto& [name, action] : kActions) {
        if (selectorName == name) {
            // The guard lets taps be ignored while input is held. The handler copies the member
            // pointer out of the loop's binding and keeps a bare this.
            return guardControlHandler(
                [this, action = action](Ref* sender, engine::Control::EventType event) {
                    (this->*action)(sender, event);
                });
        }
    }
    return {};
}

bool StartGameMenuOwner::onAssignCCBMemberVariable(Ref* target,
                                                   const std::string& memberVariableName,
                                                   engine::Node* node) {
    if (target != this) {
        return false;
    }
    // Stores the node only if it has the member's type, which is taken from the member itself. A
    // null or mismatched node fails the cast, is logged and leaves the member as it was; for
    // _snField that makes init fail.
    const auto take = [&node, &memberVariableName](auto& member) {
        using Held = std::remove_reference_t<decltype(*member)>;
        auto* typed = dynamic_cast<Held*>(node);
        if (typed == nullptr) {
            engine::log("StartGameMenuOwner: the layout member %s is not of its kind; left unset",
                        memberVariableName.c_str());
            return false;
        }
        member = typed;
        return true;
    };
    // Unlike kActions this list cannot be static: its functions refer to this call's node and
    // name, which are gone once the call returns.
    const std::pair<const char*, std::function<bool()>> members[] = {
        {"_snField", [&] { return take(_snField); }},
        {"_nodeBack", [&] { return take(_nodeBack); }},
        {"_nodeStart", [&] { return take(_nodeStart); }},
        {"_btnNext", [&] { return take(_btnNext); }},
        {"_btnPrev", [&] { return take(_btnPrev); }},
        {"_nodeShape", [&] { return take(_nodeShape); }},
        {"_spriteShape", [&] { return take(_spriteShape); }},
        {"_btnShape", [&] { return take(_btnShape); }},
        {"_nodeBackground", [&] { return take(_nodeBackground); }},
        {"_spriteBackground", [&] { return take(_spriteBackground); }},
        {"_btnBackground", [&] { return take(_btnBackground); }},
        {"_nodeScores", [&] { return take(_nodeScores); }},
        {"_spriteScores", [&] { return take(_spriteScores); }},
        {"_btnScores", [&] { return take(_btnScores); }},
        {"_lblScores", [&] { return take(_lblScores); }},
        {"_nodeTime", [&] { return take(_nodeTime); }},
        {"_spriteTime", [&] { return take(_spriteTime); }},
        {"_btnTime", [&] { return take(_btnTime); }},
        {"_lblTime", [&] { return take(_lblTime); }},
    };
    for (const auto& [name, assign] : members) {
        if (memberVariableName == name) {
            return assign();
        }
    }
    return false;
}

}  // namespace crumbleton
