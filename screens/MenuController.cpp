/*
 * Runs the switches between full-screen menus and keeps one container for modal panels. A request
 * enters through showMenu, which either switches at once or parks the menu until a per-frame check
 * finds the director free. A switch saves the outgoing menu, keeps it alive until its layer exits,
 * restores the incoming one and hands its scene to the director. Panels take a separate path
 * straight to the container and leave the menus alone.
 */
#include "screens/MenuController.h"

#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "screens/TransitionEat.h"

namespace crumbleton {

namespace {
// The per-frame check that starts a queued switch, keyed on the queued menu.
const char* const kQueuedSwitchKey = "MenuController::queuedSwitch";

MenuController*& instanceSlot() {
    static MenuController* instance = nullptr;
    return instance;
}
}  // namespace

MenuController* MenuController::getInstance() {
    MenuController*& instance = instanceSlot();
    if (instance == nullptr) {
        instance = new MenuController();
    }
    return instance;
}

void MenuController::destroyInstance() {
    MenuController*& instance = instanceSlot();
    delete instance;
    instance = nullptr;
}

MenuController::MenuController() {
    _container = framework::ModalPanelContainer::create(nullptr, nullptr);
    framework::ModalPanelContainer* container = _container.get();
    // The container stores this callback, so capturing a RefPtr to it would form a cycle that
    // never frees it. Emptying the container here lets the next panel start from no content.
    _container->setOnDismissed([container](framework::ModalPanelContainer*) {
        container->popToRoot(false);
        container->setContentNode(nullptr);
    });
}

MenuController::~MenuController() {
    // The scheduled check captures this controller, so it must not outlive it.
    if (_queuedMenu) {
        engine::Director::getInstance()->getScheduler()->unschedule(kQueuedSwitchKey,
                                                                    _queuedMenu.get());
    }
    if (_container && _container->getParent() != nullptr) {
        _container->removeFromParent(true);
    }
}

bool MenuController::isSwitchInProgress() {
    engine::Director* director = engine::Director::getInstance();
    // A replacement scene is pending first and may then run inside a transition, so both phases
    // count as busy.
    return director->getNextScene() != nullptr ||
           dynamic_cast<engine::TransitionScene*>(director->getRunningScene()) != nullptr;
}

void MenuController::showMenu(MenuOwner* menu, bool animated) {
    if (menu == nullptr || menu->getScene() == nullptr) {
        engine::log("MenuController: showMenu needs a menu with a scene; ignored");
        return;
    }
    if (isSwitchInProgress()) {
        queue(menu, animated);
        return;
    }
    switchTo(menu, animated);
}

void MenuController::switchTo(MenuOwner* menu, bool animated) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = menu->getScene();
    engine::Scene* running = director->getRunningScene();
    if (scene == running) {
        return;
    }
    // Held until the call ends: the previous menu may be the last holder of `menu`.
    engine::RefPtr<MenuOwner> incoming(menu);
    if (_currentMenu) {
        _currentMenu->saveState();
        releaseWhenExited(_currentMenu.get());
    }
    // Callbacks and state are ready before the director gets the scene, so the layer's enter hook
    // finds them in place.
    menu->forwardLayerCallbacks();
    menu->restoreState();
    if (running == nullptr) {
        director->runWithScene(scene);
    } else if (animated) {
        director->replaceScene(getTransitionScene(scene));
    } else {
        director->replaceScene(scene);
    }
    _currentMenu = menu;
}

void MenuController::releaseWhenExited(MenuOwner* menu) {
    engine::Layer* layer = menu->getLayer();
    // A layer off the stage never leaves it again: the controller's reference is simply
    // given back with `_currentMenu`.
    if (layer == nullptr || !layer->isRunning()) {
        return;
    }
    // The retain and the hold are paired with autorelease and releaseInput in the callback. The
    // lambda takes a raw pointer, which the retain keeps valid after _currentMenu moves on.
    menu->retain();
    menu->holdInput();
    layer->setOnExitCallback([menu] {
        // Forwarding the callbacks again replaces this very function: nothing of it may be
        // used afterwards, so the menu is taken out first.
        MenuOwner* leaving = menu;
        leaving->onExit();
        leaving->releaseInput();
        leaving->forwardLayerCallbacks();
        // Given back later rather than here, because the menu may hold the last reference to the
        // layer whose exit is still running.
        leaving->autorelease();
    });
}

void MenuController::queue(MenuOwner* menu, bool animated) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // The timer is keyed on the menu, so the old one must go before _queuedMenu changes. With A
    // queued and B asked for next, A's check is removed and B alone remains queued.
    if (_queuedMenu) {
        scheduler->unschedule(kQueuedSwitchKey, _queuedMenu.get());
    }
    _queuedMenu = menu;
    _queuedAnimated = animated;
    scheduler->schedule([this](float) { runQueuedWhenFree(); }, menu, 0.0f,
                        engine::Scheduler::REPEAT_FOREVER, 0.0f, false, kQueuedSwitchKey);
}

void MenuController::runQueuedWhenFree() {
    if (!_queuedMenu || isSwitchInProgress()) {
        return;
    }
    engine::RefPtr<MenuOwner> menu = _queuedMenu;
    engine::Director::getInstance()->getScheduler()->unschedule(kQueuedSwitchKey, menu.get());
    // Cleared before the switch, so that a request queued by a hook during switchTo is not wiped.
    _queuedMenu = nullptr;
    switchTo(menu.get(), _queuedAnimated);
}

// Brings the scene back without saving or restoring menu state, since the current menu does not
// change.
void MenuController::showCurrentMenu(bool animated) {
    if (!_currentMenu || _currentMenu->getScene() == nullptr) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = _currentMenu->getScene();
    if (scene == director->getRunningScene()) {
        return;
    }
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(animated ? getTransitionScene(scene) : scene);
    }
}

engine::Scene* MenuController::getTransitionScene(engine::Scene* scene) {
    engine::Scene* transition = TransitionEat::create(kTransitionDuration, scene);
    // A transition that cannot be made still switches, without animation.
    return transition != nullptr ? transition : scene;
}

void MenuController::pushModalPanel(framework::ModalPanelContent* content, bool animated) {
    if (_container->getParent() != nullptr) {
        _container->pushContentNode(content, animated);
    } else {
        // The content goes in unanimated because presenting the container carries the animation.
        _container->pushContentNode(content, false);
        _container->present(animated);
    }
}

void MenuController::popModalPanel(bool animated) {
    _container->popOrDismiss(animated);
}

}  // namespace crumbleton
