/*
 * Shows one content node at a time over a dimming overlay that covers the parent, and keeps the
 * contents beneath it on a stack. Presenting and dismissing attach and detach the container while
 * the overlay fades; pushing, popping and clearing go through replaceContentNode, which pairs the
 * old content's leaving with the new one's arrival. Animated steps finish later in callbacks, so
 * the dismissing flag and the current content can lag behind the last call. Operations that change
 * the content therefore settle running animations first. Listeners and hooks may release the
 * container, so methods hold a reference to it while they run.
 */
#include "framework/ui/ModalPanelContainer.h"

#include <algorithm>
#include <utility>

#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/SceneServices.h"

namespace framework {

namespace {
// The overlay lies under the content.
constexpr int kOverlayZOrder = -1;
}  // namespace

ModalPanelContainer* ModalPanelContainer::create(ModalPanelContent* content,
                                                 engine::Node* parentNode) {
    auto* container = new ModalPanelContainer();
    if (!container->initWithContent(content, parentNode)) {
        delete container;
        return nullptr;
    }
    container->autorelease();
    return container;
}

ModalPanelContainer::~ModalPanelContainer() {
    // Contents can be retained elsewhere and outlive the container, so their pointers back to it
    // are cleared, for the shown one and the stacked ones alike.
    if (_content) {
        _content->setContainer(nullptr);
        _content->_backButton.remove();
    }
    for (const auto& stacked : _stack) {
        stacked->setContainer(nullptr);
    }
}

bool ModalPanelContainer::initWithContent(ModalPanelContent* content, engine::Node* parentNode) {
    if (!Node::init()) {
        return false;
    }
    _onDismissed = nullptr;
    _overlay = ModalPanelOverlay::create();
    _overlay->setAnchorPoint(engine::Vec2::ZERO);
    addChild(_overlay.get(), kOverlayZOrder);
    // Only the default look is applied here. A content with its own overlay look gets it when
    // present calls updateOverlay.
    applyOverlayLook(_defaultOverlaySpriteFrame.get(), _defaultOverlayOpacity,
                     _defaultOverlayColor);
    setContentNode(content);
    _parentNode = parentNode;

    auto* swallower = engine::EventListenerTouchOneByOne::create();
    swallower->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on, it does not reach listeners behind
    // the container.
    swallower->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        swallower, this);
    return true;
}

engine::Node* ModalPanelContainer::getParentNode() const {
    return _parentNode;
}

ModalPanelContent* ModalPanelContainer::getContentNode() const {
    return _content.get();
}

std::uint8_t ModalPanelContainer::getDefaultOverlayOpacity() const {
    return _defaultOverlayOpacity;
}

void ModalPanelContainer::setDefaultOverlayOpacity(std::uint8_t opacity) {
    _defaultOverlayOpacity = opacity;
    // Without a content this changes nothing on screen; the stored default is used when a content
    // without a custom overlay is next shown.
    updateOverlay(_content.get());
}

const engine::Color3B& ModalPanelContainer::getDefaultOverlayColor() const {
    return _defaultOverlayColor;
}

void ModalPanelContainer::setDefaultOverlayColor(const engine::Color3B& color) {
    _defaultOverlayColor = color;
    updateOverlay(_content.get());
}

engine::SpriteFrame* ModalPanelContainer::getDefaultOverlaySpriteFrame() const {
    return _defaultOverlaySpriteFrame.get();
}

void ModalPanelContainer::setDefaultOverlaySpriteFrame(engine::SpriteFrame* frame) {
    _defaultOverlaySpriteFrame = frame;
    updateOverlay(_content.get());
}

const ModalPanelContainer::Listener& ModalPanelContainer::getOnPresented() const {
    return _onPresented;
}

void ModalPanelContainer::setOnPresented(Listener listener) {
    _onPresented = std::move(listener);
}

const ModalPanelContainer::Listener& ModalPanelContainer::getOnDismissed() const {
    return _onDismissed;
}

void ModalPanelContainer::setOnDismissed(Listener listener) {
    _onDismissed = std::move(listener);
}

const ModalPanelContainer::Listener& ModalPanelContainer::getOnEmptied() const {
    return _onEmptied;
}

void ModalPanelContainer::setOnEmptied(Listener listener) {
    _onEmptied = std::move(listener);
}

void ModalPanelContainer::present(bool animated) {
    const bool wasDismissing = _dismissing;
    // Stays null when a running dismissal is cancelled, since the container is still on its
    // parent. Below, a target means a new presentation: attach, and fade in from 0.
    engine::Node* target = nullptr;
    if (getParent() != nullptr) {
        if (!wasDismissing) {
            engine::log("ModalPanelContainer: present ignored, the container is on screen");
            return;
        }
        cancelDismissal(animated);
    } else {
        // A dismissal whose fade was stopped with its scene never finished; it is over.
        _dismissing = false;
        target = _parentNode != nullptr ? _parentNode
                                        : engine::Director::getInstance()->getRunningScene();
        if (target == nullptr) {
            engine::log(
                "ModalPanelContainer: present ignored, there is no parent node and no "
                "running scene");
            return;
        }
    }

    const engine::RefPtr<ModalPanelContainer> keepAlive(this);
    // A hook or listener may replace the current content, so the rest of this method works on the
    // one it started with.
    const engine::RefPtr<ModalPanelContent> content = _content;
    if (content) {
        content->startAppearing(animated, AppearenceReason::PRESENTATION);
    }
    if (target != nullptr) {
        // This must come before the fade is set up, because it sets the opacity the fade ends at
        // and also puts that opacity on the overlay at once.
        updateOverlay(content.get());
        attachTo(target);
    }

    if (!animated) {
        if (_onPresented) {
            _onPresented(this);
        }
        if (content) {
            content->breakAllAnimations();
            content->applyPresentedLook();
            content->afterPresent(false, AppearenceReason::PRESENTATION);
        }
        return;
    }

    // A new presentation fades the overlay in from 0, a cancelled dismissal from where the
    // fade out stopped.
    if (target != nullptr) {
        _overlay->setOpacity(0);
    }
    // After a cancelled dismissal this replaces the fade that cancelDismissal started, which has
    // no listener, so that on-presented is still called.
    runOverlayFade(kOverlayFadeInDuration, _overlayShownOpacity,
                   [](ModalPanelContainer* container) {
                       if (container->_onPresented) {
                           container->_onPresented(container);
                       }
                   });
    if (content) {
        content->animatePresent([](ModalPanelContent* shown) {
            shown->afterPresent(true, AppearenceReason::PRESENTATION);
        });
    }
}

void ModalPanelContainer::attachTo(engine::Node* parent) {
    // Above everything already on the parent; an empty parent gets z-order 0.
    const auto& siblings = parent->getChildren();
    const int zOrder = siblings.empty() ? 0 : siblings.back()->getLocalZOrder() + 1;
    setLocalZOrder(zOrder);
    // The size comes first because the overlay's scale and the content's position are both
    // computed from it.
    setContentSize(parent->getContentSize());
    updateOverlaySize();
    updateContentPosition();
    parent->addChild(this, zOrder);
}

void ModalPanelContainer::dismiss(bool animated, bool clearContent) {
    if (getParent() == nullptr) {
        return;
    }
    if (_dismissing) {
        // During a fade out, a second animated call is ignored, while a call without animation
        // ends the dismissal at once.
        if (!animated) {
            finishDismissal();
        }
        return;
    }
    const engine::RefPtr<ModalPanelContainer> keepAlive(this);
    const engine::RefPtr<ModalPanelContent> content = _content;
    // When the content is being cleared, replaceContentNode makes this call itself; making it here
    // too would report the disappearance twice.
    if (content && !clearContent) {
        content->startDisappearing(animated, AppearenceReason::PRESENTATION);
    }

    if (!animated) {
        if (clearContent) {
            // The content is cleared while the container still has its parent, since
            // replaceContentNode runs the appearance hooks only when attached.
            replaceContentNode(nullptr, false, AppearenceReason::PRESENTATION);
        } else if (content) {
            content->breakAllAnimations();
            content->afterDismiss(false, AppearenceReason::PRESENTATION);
        }
        removeFromParent();
        if (_onDismissed) {
            _onDismissed(this);
        }
        return;
    }

    _dismissing = true;
    runOverlayFade(kOverlayFadeOutDuration, 0,
                   [](ModalPanelContainer* container) { container->finishDismissal(); });
    if (content) {
        if (clearContent) {
            // A null content does not cancel the dismissal in replaceContentNode, so the overlay
            // goes on fading while the old content animates out.
            replaceContentNode(nullptr, true, AppearenceReason::PRESENTATION);
        } else {
            content->animateDismiss([](ModalPanelContent* dismissed) {
                dismissed->afterDismiss(true, AppearenceReason::PRESENTATION);
            });
        }
    }
}

void ModalPanelContainer::finishDismissal() {
    const engine::RefPtr<ModalPanelContainer> keepAlive(this);
    // A dismissal cut short still has its fade running; if it were left, its end would call this
    // method a second time.
    _overlay->stopAllActionsByTag(kOverlayAnimationTag);
    _dismissing = false;
    // The content's own animation ends first: leaving the stage would stop it unreported.
    if (_content) {
        _content->breakAllAnimations();
    }
    removeFromParent();
    // The fade ended at 0. A later presentation without a content gets no new look from
    // updateOverlay, so the opacity has to be restored here.
    _overlay->setOpacity(_overlayShownOpacity);
    // By now the container has no parent and is not dismissing, so the listener can present it
    // again.
    if (_onDismissed) {
        _onDismissed(this);
    }
}

void ModalPanelContainer::cancelDismissal(bool animated) {
    if (!_dismissing) {
        return;
    }
    // Stopping the fade also drops the call at its end, so the container stays on its parent and
    // on-dismissed is not called.
    _overlay->stopAllActionsByTag(kOverlayAnimationTag);
    _dismissing = false;
    // What the dismissal did to the content (its animation, clearing it) completes now.
    if (_content) {
        _content->breakAllAnimations();
    }
    if (animated) {
        runOverlayFade(kOverlayFadeInDuration, _overlayShownOpacity, nullptr);
    } else {
        _overlay->setOpacity(_overlayShownOpacity);
    }
}

void ModalPanelContainer::settleRunningReplacement() {
    // An animated replacement shows its new content only when the old one's animation ends;
    // ending it now makes the shown content the one a new change starts from.
    if (_content) {
        _content->breakAllAnimations();
    }
}

void ModalPanelContainer::runOverlayFade(float seconds, std::uint8_t opacity, Listener then) {
    // One fade runs at a time, and a stopped one does not reach its call. An animated dismissal
    // during the fade in therefore leaves on-presented uncalled for that presentation.
    _overlay->stopAllActionsByTag(kOverlayAnimationTag);
    // The action manager retains the overlay, not the container; the call holds the container.
    const engine::RefPtr<ModalPanelContainer> self(this);
    auto* fade = engine::Sequence::create(engine::FadeTo::create(seconds, opacity),
                                          engine::CallFunc::create([self, then = std::move(then)] {
                                              if (then) {
                                                  then(self.get());
                                              }
                                          }));
    fade->setTag(kOverlayAnimationTag);
    _overlay->runAction(fade);
}

void ModalPanelContainer::replaceContentNode(ModalPanelContent* content, bool animated,
                                             AppearenceReason reason) {
    if (content == _content.get()) {
        return;
    }
    const engine::RefPtr<ModalPanelContainer> keepAlive(this);
    const engine::RefPtr<ModalPanelContent> incoming(content);
    // A null content comes from dismiss, whose fade must go on. A real one means the panel is
    // wanted again, so a running dismissal is cancelled.
    if (incoming) {
        cancelDismissal(animated);
    }
    settleRunningReplacement();
    // Settling can change the current content. If A is being replaced by B and B is requested
    // again, the first check still sees A, but after settling B is already in place.
    if (incoming.get() == _content.get()) {
        return;
    }
    // The value is read once and captured by the callbacks, so the start and end hooks of one
    // replacement stay paired even if the container is attached or detached in between.
    const bool attached = getParent() != nullptr;
    const engine::RefPtr<ModalPanelContent> outgoing = _content;
    if (attached && outgoing) {
        outgoing->startDisappearing(animated, reason);
    }

    if (!animated) {
        if (incoming) {
            // No animation will bring the incoming content to its final look here, so leftovers
            // are ended and the look is set directly.
            incoming->breakAllAnimations();
            incoming->applyPresentedLook();
            if (attached) {
                incoming->startAppearing(false, reason);
            }
        }
        // The local reference keeps the outgoing content alive past this point for its
        // afterDismiss hook.
        setContentNode(incoming.get());
        updateOverlay(incoming.get());
        if (attached && outgoing) {
            outgoing->afterDismiss(false, reason);
        }
        if (attached && incoming) {
            incoming->afterPresent(false, reason);
        }
        return;
    }

    // Runs at once when there is no old content, otherwise when the old one's animation ends.
    // Until then the current content is still the old one. The captured references keep the
    // container and the new content alive for that time.
    auto showIncoming = [self = keepAlive, incoming, attached, reason] {
        if (attached && incoming) {
            incoming->startAppearing(true, reason);
        }
        self->setContentNode(incoming.get());
        self->updateOverlay(incoming.get());
        if (incoming) {
            incoming->animatePresent([attached, reason](ModalPanelContent* shown) {
                if (attached) {
                    shown->afterPresent(true, reason);
                }
            });
        }
    };
    if (!outgoing) {
        showIncoming();
        return;
    }
    outgoing->animateDismiss([attached, reason, showIncoming](ModalPanelContent* dismissed) {
        if (attached) {
            dismissed->afterDismiss(true, reason);
        }
        showIncoming();
    });
}

void ModalPanelContainer::pushContentNode(ModalPanelContent* content, bool animated) {
    if (content == nullptr) {
        engine::log("ModalPanelContainer: cannot push a null content");
        return;
    }
    // Both calls can change the current content, so they come before it is compared or stacked. If
    // B was pushed over A and is still waiting for A to leave, pushing C first brings B in and
    // stacks A, B; without settling, A would be stacked twice.
    cancelDismissal(animated);
    settleRunningReplacement();
    if (content == _content.get()) {
        engine::log("ModalPanelContainer: the pushed content is shown already");
        return;
    }
    // The first content pushed into an empty container stacks nothing, so it becomes the root and
    // cannot be popped.
    if (_content) {
        _stack.emplace_back(_content);
    }
    replaceContentNode(content, animated, AppearenceReason::PUSH);
}

bool ModalPanelContainer::popContentNode(bool animated) {
    if (_stack.empty()) {
        return false;
    }
    const engine::RefPtr<ModalPanelContainer> keepAlive(this);
    const engine::RefPtr<ModalPanelContent> previous = _stack.back();
    replaceContentNode(previous.get(), animated, AppearenceReason::POP);
    // The replacement can run hooks that change the stack, so the entry is looked up again instead
    // of assuming it is still last. The search starts at the top to take the latest occurrence.
    const auto entry = std::find(_stack.rbegin(), _stack.rend(), previous);
    if (entry != _stack.rend()) {
        // A reverse iterator's base lies one past its element, so it is advanced once to erase the
        // element found.
        _stack.erase(std::next(entry).base());
    }
    // Emptied means that nothing is left beneath the shown content, not that the container is
    // blank. With animation this is called while the replacement may still be running.
    if (_stack.empty() && _onEmptied) {
        _onEmptied(this);
    }
    return true;
}

bool ModalPanelContainer::popToContentNode(ModalPanelContent* content, bool animated) {
    const auto entry = std::find(_stack.begin(), _stack.end(), content);
    if (content == nullptr || entry == _stack.end()) {
        return false;
    }
    return popToLevel(static_cast<std::size_t>(entry - _stack.begin()), animated);
}

bool ModalPanelContainer::popToLevel(std::size_t level, bool animated) {
    if (level >= _stack.size()) {
        return false;
    }
    // With A, B, C stacked and D shown, level 0 drops C and B, and the pop then replaces D with A.
    // The dropped contents are not shown on the way and get no hooks from here.
    while (_stack.size() > level + 1) {
        _stack.pop_back();
    }
    return popContentNode(animated);
}

bool ModalPanelContainer::popToRoot(bool animated) {
    return popToLevel(0, animated);
}

bool ModalPanelContainer::popOrDismiss(bool animated) {
    if (popContentNode(animated)) {
        return true;
    }
    if (getParent() == nullptr) {
        return false;
    }
    // The last content is cleared along with the dismissal, so presenting again needs a new
    // content unless one is set before.
    dismiss(animated, true);
    return true;
}

void ModalPanelContainer::setContentNode(ModalPanelContent* content) {
    // Holds the old content until it has been detached, since assigning the new one gives up the
    // container's reference.
    const engine::RefPtr<ModalPanelContent> old = _content;
    if (old) {
        // A content that is not shown cannot be on top, so it no longer takes the back key.
        old->_backButton.remove();
        old->setContainer(nullptr);
        removeChild(old.get());
    }
    _content = content;
    if (content != nullptr) {
        // The container is set and the position computed before the node is added, so the content
        // joins the scene graph already linked and in place. The position works on the current
        // content, which is why the assignment comes first.
        content->setContainer(this);
        updateContentPosition();
        addChild(content);
    }
}

std::size_t ModalPanelContainer::getStackSize(bool includeCurrent) const {
    // Two stacked contents under a shown one give 3 with the current one included and 2 without.
    return _stack.size() + (includeCurrent && _content ? 1 : 0);
}

void ModalPanelContainer::updateOverlay(ModalPanelContent* content) {
    // With the content cleared the overlay keeps its last look, so a fade out in progress is not
    // disturbed.
    if (content == nullptr) {
        return;
    }
    if (content->getCustomOverlay()) {
        applyOverlayLook(content->getOverlaySpriteFrame(), content->getOverlayOpacity(),
                         content->getOverlayColor());
    } else {
        applyOverlayLook(_defaultOverlaySpriteFrame.get(), _defaultOverlayOpacity,
                         _defaultOverlayColor);
    }
}

void ModalPanelContainer::applyOverlayLook(engine::SpriteFrame* frame, std::uint8_t opacity,
                                           const engine::Color3B& color) {
    _overlay->showFrame(frame);
    // The frame can change the overlay's own size, so the scale is worked out after it is shown.
    updateOverlaySize();
    // Remembered apart from the live opacity, which changes during a fade; fade-ins end at this
    // value.
    _overlayShownOpacity = opacity;
    _overlay->setOpacity(opacity);
    _overlay->setColor(color);
}

void ModalPanelContainer::updateOverlaySize() {
    const engine::Size& overlaySize = _overlay->getContentSize();
    const engine::Size& size = getContentSize();
    // An overlay without an area cannot be scaled to fit, and the division below would be by zero,
    // so the old scale stays.
    if (overlaySize.width <= 0.0f || overlaySize.height <= 0.0f) {
        return;
    }
    // A 10 by 10 overlay in a 1280 by 720 container is scaled by 128 and 72.
    _overlay->setScale(size.width / overlaySize.width, size.height / overlaySize.height);
}

void ModalPanelContainer::updateContentPosition() {
    if (!_content) {
        return;
    }
    const engine::Size& size = getContentSize();
    // The content is centred by its middle: in a 1280 by 720 container it sits at 640, 360
    // whatever its own size.
    _content->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _content->setPosition(size.width / 2.0f, size.height / 2.0f);
}

}  // namespace framework
