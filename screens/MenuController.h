#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"
#include "framework/ui/ModalPanelContainer.h"
#include "framework/ui/ModalPanelContent.h"
#include "screens/MenuOwner.h"

namespace crumbleton {

// Shows the game's full screens one at a time and owns the one modal-panel container.
//
// One switch runs at a time: `showMenu` asked for while a switch is under way (a scene change
// pending or a transition running) is queued and runs once that switch is over; of several
// queued requests the newest wins. The outgoing menu is held, with its guarded controls and
// back key, until its layer has left the stage, and released then. Main thread only.
class MenuController {
public:
    // The duration the eat transition is made with; it lasts until its last bite has shown
    // (1.8 s) whatever this says.
    static constexpr float kTransitionDuration = 0.5f;

    // The process-wide controller (made on first use).
    static MenuController* getInstance();
    // Destroys the process-wide controller with its menus and container, so that tests start
    // from none; the next `getInstance` makes a new one.
    static void destroyInstance();

    // A controller without a menu and with an empty container (tests make their own).
    MenuController();
    // Gives back the menus and the container.
    ~MenuController();
    MenuController(const MenuController&) = delete;
    MenuController& operator=(const MenuController&) = delete;

    // The full-screen menu shown (or being switched to), or null.
    MenuOwner* getCurrentMenu() const { return _currentMenu.get(); }
    // The menu waiting for the running switch to end, or null.
    MenuOwner* getQueuedMenu() const { return _queuedMenu.get(); }
    // Switches to `menu`'s scene, through the transition when `animated` and a scene already
    // runs; the running scene's menu is ignored, a null menu or one without a scene is logged
    // and ignored.
    void showMenu(MenuOwner* menu, bool animated);
    // Shows the current menu's scene again when another scene runs.
    void showCurrentMenu(bool animated);
    // The eat transition towards `scene`, used by animated switches.
    engine::Scene* getTransitionScene(engine::Scene* scene);
    // Whether a scene switch is under way (pending or in a transition).
    static bool isSwitchInProgress();

    // The container through which panels are shown over the screens.
    framework::ModalPanelContainer* getModalPanelContainer() const { return _container.get(); }
    // Pushes `content` on the container, presenting the container when it is off screen.
    void pushModalPanel(framework::ModalPanelContent* content, bool animated);
    // Pops the container's top content, or dismisses the container.
    void popModalPanel(bool animated);

private:
    void switchTo(MenuOwner* menu, bool animated);
    void queue(MenuOwner* menu, bool animated);
    void runQueuedWhenFree();
    void releaseWhenExited(MenuOwner* menu);

    engine::RefPtr<MenuOwner> _currentMenu;
    engine::RefPtr<MenuOwner> _queuedMenu;
    bool _queuedAnimated = false;
    engine::RefPtr<framework::ModalPanelContainer> _container;
};

}  // namespace crumbleton
