#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/nodes/Node.h"
#include "engine/textures/SpriteFrame.h"
#include "framework/ui/AppearenceReason.h"
#include "framework/ui/ModalPanelContent.h"
#include "framework/ui/ModalPanelOverlay.h"

namespace framework {

// Shows one `ModalPanelContent` centred over a full-size tinted overlay that swallows every
// touch, keeps a stack of contents pushed away beneath it, animates the overlay in and out
// and drives the appearance hooks of each content.
//
// The container is on screen exactly while it has a parent: `present` adds it (to the parent
// node, or the running scene), `dismiss` removes it (at the end of the overlay's fade when
// animated). Putting a content on screen while an animated dismissal runs (push, pop,
// replace or present) cancels the dismissal: the container stays and its overlay fades back.
class ModalPanelContainer : public engine::Node {
public:
    // A container callback.
    using Listener = std::function<void(ModalPanelContainer*)>;

    // The length of the overlay's fade in when presenting, in seconds.
    static constexpr float kOverlayFadeInDuration = 1.0f / 3.0f;
    // The length of the overlay's fade out when dismissing, in seconds.
    static constexpr float kOverlayFadeOutDuration = 0.25f;
    // The tag of the overlay's running fade.
    static constexpr int kOverlayAnimationTag = 472;

    // A container showing `content` (may be null) that presents itself on `parentNode` (null:
    // the running scene) (autoreleased).
    static ModalPanelContainer* create(ModalPanelContent* content, engine::Node* parentNode);
    // Detaches the content and every stacked content from the container.
    ~ModalPanelContainer() override;

    // Sets the container up: overlay, default look, content, parent node and the touch
    // listener that claims and swallows every touch.
    bool initWithContent(ModalPanelContent* content, engine::Node* parentNode);

    // The node the container presents itself on, or null for the running scene.
    virtual engine::Node* getParentNode() const;
    // The content shown now, or null.
    virtual ModalPanelContent* getContentNode() const;
    // The overlay opacity used for contents without a custom overlay (128 by default).
    virtual std::uint8_t getDefaultOverlayOpacity() const;
    // Sets the default overlay opacity and refreshes the overlay.
    virtual void setDefaultOverlayOpacity(std::uint8_t opacity);
    // The overlay colour used for contents without a custom overlay (black by default).
    virtual const engine::Color3B& getDefaultOverlayColor() const;
    // Sets the default overlay colour and refreshes the overlay.
    virtual void setDefaultOverlayColor(const engine::Color3B& color);
    // The overlay picture used for contents without a custom overlay, or null.
    virtual engine::SpriteFrame* getDefaultOverlaySpriteFrame() const;
    // Sets the default overlay picture (retained; null for a plain fill) and refreshes it.
    virtual void setDefaultOverlaySpriteFrame(engine::SpriteFrame* frame);
    // Called once the container is on screen (after the overlay's fade when animated).
    virtual const Listener& getOnPresented() const;
    // Sets what is called once the container is on screen.
    virtual void setOnPresented(Listener listener);
    // Called once the container has left the screen.
    virtual const Listener& getOnDismissed() const;
    // Sets what is called once the container has left the screen.
    virtual void setOnDismissed(Listener listener);
    // Called by the pop that empties the stack.
    virtual const Listener& getOnEmptied() const;
    // Sets what is called by the pop that empties the stack.
    virtual void setOnEmptied(Listener listener);

    // Puts the container on screen above everything on its parent. Presenting a container
    // that is on screen (and not being dismissed) is logged and ignored, as is presenting
    // without a parent node while no scene runs.
    virtual void present(bool animated);
    // Takes the container off screen; with `clearContent` the content is replaced by nothing,
    // otherwise it stays for the next presentation. Nothing happens off screen; a second
    // animated dismissal while one runs is ignored, a non-animated one finishes it now.
    virtual void dismiss(bool animated, bool clearContent);
    // Shows `content` (may be null) instead of the current one. While the container is on
    // screen the old content gets beforeDismiss and afterDismiss and the new one
    // beforePresent and afterPresent, all with `reason`; animated, the old one finishes
    // leaving before the new one appears.
    virtual void replaceContentNode(ModalPanelContent* content, bool animated,
                                    AppearenceReason reason);
    // Stacks the current content (if any) and shows `content`; null or the current content
    // is logged and ignored.
    virtual void pushContentNode(ModalPanelContent* content, bool animated);
    // Shows the last stacked content again; false with an empty stack.
    virtual bool popContentNode(bool animated);
    // Pops to the stacked `content`; false when it is not in the stack.
    virtual bool popToContentNode(ModalPanelContent* content, bool animated);
    // Drops stacked contents without showing them until `level` + 1 remain, then pops; false
    // when `level` is not below the stack size.
    virtual bool popToLevel(std::size_t level, bool animated);
    // Pops to the first stacked content.
    virtual bool popToRoot(bool animated);
    // Pops when the stack holds a content, otherwise dismisses (clearing the content) when on
    // screen; false when neither was possible.
    virtual bool popOrDismiss(bool animated);
    // Makes `content` (may be null) the shown child without hooks or animation; the overlay
    // is not refreshed.
    virtual void setContentNode(ModalPanelContent* content);

    // The number of stacked contents, plus the shown one when asked and there is one.
    std::size_t getStackSize(bool includeCurrent) const;
    // Takes the overlay look from `content` when it has a custom overlay, else the defaults;
    // nothing for a null content.
    void updateOverlay(ModalPanelContent* content);
    // Scales the overlay to cover the container exactly.
    void updateOverlaySize();
    // Centres the content in the container.
    void updateContentPosition();

    // Whether an animated dismissal is running.
    bool isDismissing() const { return _dismissing; }
    // The overlay node.
    ModalPanelOverlay* getOverlay() const { return _overlay.get(); }

protected:
    ModalPanelContainer() = default;

private:
    void applyOverlayLook(engine::SpriteFrame* frame, std::uint8_t opacity,
                          const engine::Color3B& color);
    void runOverlayFade(float seconds, std::uint8_t opacity, Listener then);
    void finishDismissal();
    void cancelDismissal(bool animated);
    void settleRunningReplacement();
    void attachTo(engine::Node* parent);

    engine::Node* _parentNode = nullptr;  ///< not retained: a presented container is its child
    engine::RefPtr<ModalPanelContent> _content;
    std::uint8_t _defaultOverlayOpacity = 128;
    engine::Color3B _defaultOverlayColor = engine::Color3B::BLACK;
    engine::RefPtr<engine::SpriteFrame> _defaultOverlaySpriteFrame;
    Listener _onPresented;
    Listener _onDismissed;
    Listener _onEmptied;
    std::vector<engine::RefPtr<ModalPanelContent>> _stack;  ///< the first entry is the root
    engine::RefPtr<ModalPanelOverlay> _overlay;
    bool _dismissing = false;
    std::uint8_t _overlayShownOpacity = 128;  ///< the overlay's opacity while on screen
};

}  // namespace framework
