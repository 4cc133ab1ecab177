#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Control.h"

namespace crumbleton {

// One screen of the game: the root layer it is built from (read from a layout or handed over)
// and, for full screens, the scene that carries that layer.
//
// The layer's four life-cycle moments reach the owner's hooks of the same names. While the
// owner's input is held (an action of the screen is under way, or the menu controller is
// switching away from it), the handlers made by `guardControlHandler` and
// `guardBackKeyHandler` do nothing, so a second tap or a back key cannot start a second action.
class MenuOwner : public engine::Ref {
public:
    // A menu read from the layout `file` (autoreleased), or null when it cannot be read or its
    // root is not a layer.
    static MenuOwner* create(const std::string& file);
    // A menu around `layer` (autoreleased), or null without a layer.
    static MenuOwner* create(engine::Layer* layer);

    // Gives back the layer and the scene; the layer no longer calls this owner's hooks.
    ~MenuOwner() override;

    // The root layer of the screen, or null before init.
    virtual engine::Layer* getLayer() const;
    // The scene that carries the layer, or null (popups live in another screen's scene).
    virtual engine::Scene* getScene() const;
    // Called by the menu controller before another screen replaces this one.
    virtual void saveState() {}
    // Called by the menu controller before this screen is shown.
    virtual void restoreState() {}
    // Called when the layer enters the stage.
    virtual void onEnter() {}
    // Called when the layer leaves the stage.
    virtual void onExit() {}
    // Called when the transition that brought the layer in has finished.
    virtual void onEnterTransitionDidFinish() {}
    // Called when a transition that takes the layer out starts.
    virtual void onExitTransitionDidStart() {}
    // Reads the layout `file` with this object as the owner of its members and selectors;
    // false when it cannot be read or its root is not a layer. Then sets the layer and the
    // scene up.
    virtual bool init(const std::string& file);
    // Takes `layer` as the root layer and sets the scene up; false without a layer.
    virtual bool init(engine::Layer* layer);
    // Makes the scene that carries the layer.
    virtual void initScene();

    // Holds the screen's guarded controls and back key until a matching `releaseInput`
    // (holds nest).
    void holdInput();
    // Ends one `holdInput`; an unmatched call is logged and ignored.
    void releaseInput();
    // Whether the screen's guarded controls and back key are held.
    bool isInputHeld() const { return _inputHolds > 0; }

    // `handler` wrapped so that it runs only while input is not held and this owner lives.
    engine::Control::Handler guardControlHandler(engine::Control::Handler handler);
    // `handler` wrapped so that it runs only while input is not held and this owner lives.
    std::function<void()> guardBackKeyHandler(std::function<void()> handler);

    // Points the layer's four life-cycle callbacks at this owner's hooks again.
    void forwardLayerCallbacks();

protected:
    MenuOwner() = default;

    // Stores and retains `layer` and forwards its life-cycle moments to this owner.
    void setLayer(engine::Layer* layer);
    // Stores and retains `scene`.
    void setScene(engine::Scene* scene);

private:
    engine::RefPtr<engine::Layer> _layer;
    engine::RefPtr<engine::Scene> _scene;
    int _inputHolds = 0;
    // Guarded handlers keep a weak hold on it, so that one that outlives its owner (in a
    // layer someone else still holds) does nothing.
    std::shared_ptr<MenuOwner*> _lifeToken = std::make_shared<MenuOwner*>(this);
};

}  // namespace crumbleton
