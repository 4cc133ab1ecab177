#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/layout/MemberVariableAssigner.h"
#include "engine/math/Color.h"
#include "engine/nodes/Node.h"
#include "engine/textures/SpriteFrame.h"
#include "framework/ui/AppearenceReason.h"
#include "framework/ui/BackButtonRegistration.h"

namespace framework {

class ModalPanelContainer;

// The base of what a `ModalPanelContainer` shows: a node centred over the container's overlay,
// with its own appearance and disappearance animations and hooks, and optionally its own
// overlay look. Layouts tune it through the custom properties "CustomOverlay",
// "OverlayOpacity", "OverlayColor", "AppearenceDuration" and "DisappearenceDuration".
//
// With a back-button name set, the content holds a back-key entry from the start of each
// appearance to the start of the next disappearance (being pushed away included), so the top
// panel answers the back key and a closing one no longer does.
class ModalPanelContent : public engine::MemberVariableAssigner, public engine::Node {
public:
    // An appearance hook: the content and why it appears or disappears.
    using AppearenceHook = std::function<void(ModalPanelContent*, AppearenceReason)>;
    // The completion of an appearance or disappearance animation.
    using AnimationCompletion = std::function<void(ModalPanelContent*)>;

    // The tag of the running appearance animation.
    static constexpr int kPresentAnimationTag = 470;
    // The tag of the running disappearance animation.
    static constexpr int kDismissAnimationTag = 471;

    // An empty content (autoreleased), or null when `init` fails.
    static ModalPanelContent* create();

    // Assigns nothing; a hook for subclasses that bind layout members.
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberVariableName,
                                   engine::Node* node) override;
    // Takes the overlay and duration properties listed above; a value it cannot use is logged
    // and reported as not taken, and the setting keeps its value.
    bool onAssignCCBCustomProperty(engine::Ref* target, const std::string& name,
                                   const engine::Value& value) override;

    // The container showing the content, or null.
    virtual ModalPanelContainer* getContainer() const;
    // Sets the container showing the content (not retained: the container holds the content).
    virtual void setContainer(ModalPanelContainer* container);
    // Whether the content's own overlay look replaces the container's defaults.
    virtual bool getCustomOverlay() const;
    // Sets whether the content's own overlay look replaces the container's defaults.
    virtual void setCustomOverlay(bool customOverlay);
    // The overlay opacity used with a custom overlay (128 by default).
    virtual std::uint8_t getOverlayOpacity() const;
    // Sets the overlay opacity used with a custom overlay.
    virtual void setOverlayOpacity(std::uint8_t opacity);
    // The overlay colour used with a custom overlay (black by default).
    virtual const engine::Color3B& getOverlayColor() const;
    // Sets the overlay colour used with a custom overlay.
    virtual void setOverlayColor(const engine::Color3B& color);
    // The overlay picture used with a custom overlay, or null for a plain fill.
    virtual engine::SpriteFrame* getOverlaySpriteFrame() const;
    // Sets the overlay picture used with a custom overlay (retained; null for a plain fill).
    virtual void setOverlaySpriteFrame(engine::SpriteFrame* frame);
    // The length of the appearance animation in seconds (1.0 by default).
    virtual float getAppearenceDuration() const;
    // Sets the length of the appearance animation; a negative or non-finite value is logged
    // and ignored.
    virtual void setAppearenceDuration(float seconds);
    // The length of the disappearance animation in seconds (0.25 by default).
    virtual float getDisappearenceDuration() const;
    // Sets the length of the disappearance animation; a negative or non-finite value is
    // logged and ignored.
    virtual void setDisappearenceDuration(float seconds);
    // The hook called after the content appeared, or an empty one.
    virtual const AppearenceHook& getOnPresented() const;
    // Sets the hook called after the content appeared.
    virtual void setOnPresented(AppearenceHook hook);
    // The hook called after the content disappeared, or an empty one.
    virtual const AppearenceHook& getOnDismissed() const;
    // Sets the hook called after the content disappeared.
    virtual void setOnDismissed(AppearenceHook hook);

    // Stops the running appearance and disappearance animations, then runs their pending
    // completions (appearance first), so an interrupted animation still reports its end.
    virtual void breakAllAnimations();
    // Breaks the running animations, then runs the appearance animation; `done` runs at its end.
    virtual void animatePresent(AnimationCompletion done);
    // Breaks the running animations, then runs the disappearance animation; `done` runs at
    // its end.
    virtual void animateDismiss(AnimationCompletion done);
    // Called before the content appears; does nothing here.
    virtual void beforePresent(bool animated, AppearenceReason reason);
    // Called after the content appeared; calls the onPresented hook.
    virtual void afterPresent(bool animated, AppearenceReason reason);
    // Called before the content disappears; does nothing here.
    virtual void beforeDismiss(bool animated, AppearenceReason reason);
    // Called after the content disappeared; calls the onDismissed hook.
    virtual void afterDismiss(bool animated, AppearenceReason reason);

    // Sets the node up with opacity cascading to its children.
    bool init() override;
    // Sets scale and opacity to 0 and returns the appearance: scale to 1 over the appearance
    // duration and fade in over a third of it, together, eased elastically (period 0.3).
    virtual engine::FiniteTimeAction* prepareForPresentAnimation();
    // Returns the disappearance: fade out and scale to 0 over the disappearance duration.
    virtual engine::FiniteTimeAction* prepareForDismissAnimation();
    // Gives the content the look its appearance animation ends on (scale 1, full opacity);
    // the container calls it when the content appears without animation.
    virtual void applyPresentedLook();

    // Sets the name of the content's back-key entry; empty (the default) registers none.
    void setBackButtonName(const std::string& name);
    // The name of the content's back-key entry, or empty.
    const std::string& getBackButtonName() const { return _backButtonName; }
    // What the back key does while the content is on top: asks the container to pop or
    // dismiss, animated.
    virtual void onBackButton();

    // Drops pending animation completions without running them: the node leaves with its
    // scene, and what they would report to goes with it.
    void cleanup() override;

protected:
    ModalPanelContent() = default;

private:
    friend class ModalPanelContainer;

    // The container's entry points: the back-key entry follows the appearances, then the
    // overridable hook runs.
    void startAppearing(bool animated, AppearenceReason reason);
    void startDisappearing(bool animated, AppearenceReason reason);
    void runAnimation(engine::FiniteTimeAction* action, int tag, AnimationCompletion& slot);
    void finishAnimation(AnimationCompletion& slot);

    ModalPanelContainer* _container = nullptr;  ///< not retained: it holds this content
    bool _customOverlay = false;
    std::uint8_t _overlayOpacity = 128;
    engine::Color3B _overlayColor = engine::Color3B::BLACK;
    engine::RefPtr<engine::SpriteFrame> _overlaySpriteFrame;
    float _appearenceDuration = 1.0f;
    float _disappearenceDuration = 0.25f;
    AppearenceHook _onPresented;
    AppearenceHook _onDismissed;
    AnimationCompletion _presentCompletion;
    AnimationCompletion _dismissCompletion;
    std::string _backButtonName;
    BackButtonRegistration _backButton;
};

}  // namespace framework
