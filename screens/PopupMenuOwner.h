#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/layout/MemberVariableAssigner.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "framework/ui/BackButtonRegistration.h"
#include "screens/CandyMenuOwner.h"

namespace crumbleton {

// A popup presented over another screen's scene: a full-screen tinted background that
// swallows every touch, a panel carrying the content, and an optional back candy that swings
// in and out with the popup.
//
// The popup holds itself from the start of a dismissal to its end, however the dismissal's
// animation ends (run to its end, cut short by its scene's cleanup, or started while the
// appearance still ran), so it is never leaked and never freed while it animates. Its
// back-key entry (see `setBackKeyHandler`) is held from each presentation to the start of each
// dismissal, and its controls are held during the dismissal.
class PopupMenuOwner : public CandyMenuOwner,
                       public engine::SelectorResolver,
                       public engine::MemberVariableAssigner {
public:
    // A popup callback.
    using Listener = std::function<void(PopupMenuOwner*)>;

    // The length of the animated appearance, in seconds.
    static constexpr float kAppearanceDuration = 0.7f;
    // The length of the animated dismissal, in seconds.
    static constexpr float kDismissalDuration = 0.25f;
    // The angle the back candy swings from and to, in degrees.
    static constexpr float kBackNodeSwingAngle = 30.0f;
    // The panel's scale at the start of the appearance and the end of the dismissal.
    static constexpr float kPanelHiddenScale = 0.1f;
    // The tag of every appearance and dismissal animation.
    static constexpr int kPopupAnimationTag = 6510;

    // A popup read from the layout `file` (autoreleased), or null when the layout cannot be
    // read, its root is not a layer, or it lacks "_lcBackground" or "_sprInfoBackground".
    static PopupMenuOwner* create(const std::string& file);

    // Reads the layout and records the background's opacity and the back candy's angle.
    bool init(const std::string& file) override;
    using MenuOwner::init;
    // Popups live in the scene they are presented on: no scene of their own.
    void initScene() override {}

    // Adds the layer to `scene` (null: the running scene) and, when animated, fades and
    // scales the panel in over 0.7 s. Ignored (with a log line) while the popup is shown.
    virtual void present(engine::Scene* scene, bool animated);
    // Takes the popup off screen (animated: over 0.25 s), then calls `onDismissed`. A second
    // dismissal, or one of a popup that is not shown, does nothing.
    virtual void dismiss(bool animated);

    // Resolves no menu items.
    MenuItemHandler onResolveCCBCCMenuItemSelector(Ref* target,
                                                   const std::string& selectorName) override;
    // Resolves "actionBack" to `actionBack`, held while the popup's input is held.
    engine::Control::Handler onResolveCCBCCControlSelector(
        Ref* target, const std::string& selectorName) override;
    // Takes "_lcBackground", "_sprInfoBackground" and "_nodeBack".
    bool onAssignCCBMemberVariable(Ref* target, const std::string& memberVariableName,
                                   engine::Node* node) override;
    // The back candy's handler: plays the lick, disables the sender, taps the back candy,
    // then enables the sender again and dismisses the popup.
    virtual void actionBack(Ref* sender, engine::Control::EventType event);

    // Sets the back key's handler, registered under `name` while the popup is shown and held
    // like its controls; an empty handler leaves the popup without a back key.
    void setBackKeyHandler(const std::string& name, std::function<void()> handler);
    // Whether the popup holds a back-key entry now.
    bool hasBackKeyEntry() const { return _backKey.isActive(); }

    // Called with the popup when a dismissal begins.
    void setOnDismissStarted(Listener listener) { _onDismissStarted = std::move(listener); }
    // Called with the popup once its layer has been removed.
    void setOnDismissed(Listener listener) { _onDismissed = std::move(listener); }
    // Whether the back candy swings with the popup (true after init).
    void setAnimateBackNode(bool animate) { _animateBackNode = animate; }
    // Whether the popup is on a scene (from `present` to the end of its dismissal).
    bool isPresented() const { return _presented; }
    // Whether a dismissal has begun and not yet ended.
    bool isDismissing() const { return _dismissing; }

    // The full-screen background.
    engine::Node* getBackground() const { return _lcBackground.get(); }
    // The panel that carries the content.
    engine::Node* getInfoBackground() const { return _sprInfoBackground.get(); }
    // The back candy, or null.
    engine::Node* getBackNode() const { return _nodeBack.get(); }
    // The background's opacity as the layout gives it.
    std::uint8_t getBackgroundOpacity() const { return _backgroundOpacity; }
    // The back candy's angle as the layout gives it (0 without one).
    float getBackNodeRotation() const { return _backNodeRotation; }

protected:
    PopupMenuOwner() = default;

private:
    void stopPopupAnimations();
    void showDismissedLook();
    void runOnPanelDescendants(const std::function<engine::Action*()>& makeAction);
    void finishDismissal();

    Listener _onDismissStarted;
    Listener _onDismissed;
    engine::RefPtr<engine::Node> _lcBackground;
    engine::RefPtr<engine::Node> _sprInfoBackground;
    engine::RefPtr<engine::Node> _nodeBack;
    bool _animateBackNode = false;
    std::uint8_t _backgroundOpacity = 255;
    float _backNodeRotation = 0.0f;
    bool _presented = false;
    bool _dismissing = false;
    std::string _backKeyName;
    std::function<void()> _backKeyHandler;
    framework::BackButtonRegistration _backKey;
};

}  // namespace crumbleton
