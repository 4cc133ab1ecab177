#include "screens/RulesMenuOwner.h"

#include <cstdint>
#include <utility>

#include "engine/actions/ActionWithCompletion.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "framework/services/AnalyticsManager.h"
#include "framework/settings/ResourcesManager.h"
#include "framework/sound/SoundManager.h"

namespace crumbleton {

namespace {

// Calls `visit` on every descendant of `node`, depth first, each node before its children.
void forEachDescendant(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    for (engine::Node* child : node->getChildren()) {
        visit(child);
        forEachDescendant(child, visit);
    }
}

// Stops the page fades running on the descendants of `page` and gives them `opacity`.
void settlePage(engine::Node* page, std::uint8_t opacity) {
    forEachDescendant(page, [opacity](engine::Node* node) {
        node->stopAllActionsByTag(RulesMenuOwner::kPageSwitchTag);
        node->setOpacity(opacity);
    });
}

// Runs a page fade (`fadeIn`: from transparent) on every descendant of `page`.
void fadePage(engine::Node* page, bool fadeIn) {
    settlePage(page, fadeIn ? 0 : 255);
    forEachDescendant(page, [fadeIn](engine::Node* node) {
        engine::Action* fade =
            fadeIn ? static_cast<engine::Action*>(engine::FadeIn::create(RulesMenuOwner::kPageSwitchDuration))
                   : engine::FadeOut::create(RulesMenuOwner::kPageSwitchDuration);
        fade->setTag(RulesMenuOwner::kPageSwitchTag);
        node->runAction(fade);
    });
}

}  // namespace

RulesMenuOwner* RulesMenuOwner::create(const std::string& file) {
    auto* popup = new RulesMenuOwner();
    if (!popup->init(file)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool RulesMenuOwner::init(const std::string& file) {
    if (!PopupWith2CandysMenuOwner::init(file)) {
        return false;
    }
    _mainGoalContent = readPage(kMainGoalLayout);
    _lineTypesContent = readPage(kLineTypesLayout);
    if (!_mainGoalContent || !_lineTypesContent) {
        return false;
    }
    framework::AnalyticsManager::getInstance()->logOpenScreen(kEventScreenRules);
    setBackKeyHandler(kBackKeyName, [this] { dismiss(true); });
    framework::ResourcesManager* resources = framework::ResourcesManager::getInstance();
    setTopCandyLabel(resources->getSpriteFrame(kSpritesheetMenus, kMainGoalLabelFrame, false));
    setBottomCandyLabel(resources->getSpriteFrame(kSpritesheetMenus, kLineTypesLabelFrame, false));
    getTopCandy()->setEnabled(false);
    getBottomCandy()->setEnabled(true);
    showContentNode(_mainGoalContent.get(), false, nullptr);
    return true;
}

engine::Layer* RulesMenuOwner::readPage(const std::string& file) {
    engine::LayoutReader reader;
    engine::Node* root = reader.readNodeGraphFromFile(file, this);
    auto* page = dynamic_cast<engine::Layer*>(root);
    if (page == nullptr) {
        engine::log("RulesMenuOwner: %s is not a layer layout", file.c_str());
        return nullptr;
    }
    // Placed by its centre at the centre of the panel.
    page->setIgnoreAnchorPointForPosition(false);
    return page;
}

void RulesMenuOwner::placePage(engine::Node* page) {
    if (page->getParent() != nullptr) {
        page->removeFromParent(true);
    }
    const engine::Size& size = getInfoBackground()->getContentSize();
    page->setPosition(size.width / 2.0f, size.height / 2.0f);
    getInfoBackground()->addChild(page);
}

void RulesMenuOwner::showContentNode(engine::Node* page, bool animated,
                                     std::function<void()> done) {
    if (page == nullptr) {
        engine::log("RulesMenuOwner: no page to show");
        return;
    }
    // A switch still running ends here, so that only one runs at a time.
    if (getLayer() != nullptr) {
        getLayer()->stopActionByTag(kPageSwitchTag);
    }
    engine::RefPtr<engine::Node> next(page);
    // Off the stage the switch's action would wait until the popup is shown, holding it.
    if (!animated || getLayer() == nullptr || !getLayer()->isRunning()) {
        if (_currentContent && _currentContent != next) {
            _currentContent->removeFromParent(true);
        }
        if (next->getParent() != getInfoBackground()) {
            placePage(next.get());
        }
        settlePage(next.get(), 255);
        _currentContent = next;
        if (done) {
            done();
        }
        return;
    }
    if (_currentContent == next) {
        if (done) {
            done();
        }
        return;
    }
    // Held until the switch is over, however it ends.
    retain();
    _switchingPages = true;
    if (_currentContent) {
        fadePage(_currentContent.get(), false);
    }
    placePage(next.get());
    fadePage(next.get(), true);
    auto* end = engine::ActionWithCompletion::create(
        engine::DelayTime::create(kPageSwitchDuration),
        [this, next, done = std::move(done)](bool /*completed*/) { finishSwitch(next, done); });
    if (end == nullptr) {
        return;  // the completion has run
    }
    end->setTag(kPageSwitchTag);
    getLayer()->runAction(end);
}

void RulesMenuOwner::finishSwitch(engine::RefPtr<engine::Node> page,
                                  const std::function<void()>& done) {
    if (_currentContent && _currentContent != page) {
        _currentContent->removeFromParent(true);
    }
    // Cut short, the new page shows in full at once.
    settlePage(page.get(), 255);
    _currentContent = std::move(page);
    _switchingPages = false;
    if (done) {
        done();
    }
    autorelease();
}

void RulesMenuOwner::dismiss(bool animated) {
    if (isPresented() && !isDismissing() && getLayer() != nullptr) {
        // The page fades would fight the dismissal's fades.
        getLayer()->stopActionByTag(kPageSwitchTag);
    }
    PopupWith2CandysMenuOwner::dismiss(animated);
}

void RulesMenuOwner::actionTopCandy(Ref* /*sender*/, engine::Control::EventType /*event*/) {
    switchWithCandy(getTopCandy(), getBottomCandy(), _mainGoalContent.get());
}

void RulesMenuOwner::actionBottomCandy(Ref* /*sender*/, engine::Control::EventType /*event*/) {
    switchWithCandy(getBottomCandy(), getTopCandy(), _lineTypesContent.get());
}

void RulesMenuOwner::switchWithCandy(engine::Control* pressed, engine::Control* other,
                                     engine::Node* page) {
    framework::SoundManager::getInstance()->playEffect(kSoundLick, false, 1.0f);
    // The candy of the page on screen stays disabled, so a second tap does nothing.
    pressed->setEnabled(false);
    engine::RefPtr<engine::Control> enableWhenDone(other);
    showContentNode(page, true, [enableWhenDone] { enableWhenDone->setEnabled(true); });
}

}  // namespace crumbleton
