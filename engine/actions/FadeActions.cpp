/*
 * Fades a node by mixing between the opacity it has at the start and a fixed end value. FadeTo
 * does all the work; FadeIn and FadeOut only set the end to 255 or 0 and serve as each other's
 * reverse.
 */
#include "engine/actions/FadeActions.h"

#include "engine/actions/ColorMath.h"
#include "engine/nodes/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration, opacity);
    action->autorelease();
    return action;
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
    ActionInterval::initWithDuration(duration, "FadeTo");
    _to = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, not at creation, so the fade continues from whatever opacity earlier
    // actions left.
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target != nullptr) {
        // From 200 to 0, t = 0.25 sets 150.
        _target->setOpacity(colormath::mixChannel(_from, _to, t));
    }
}

FadeTo* FadeTo::clone() const {
    return create(_duration, _to);
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->FadeTo::initWithDuration(duration, 255);
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const {
    return create(_duration);
}

FadeTo* FadeIn::reverse() const {
    // Ends at 0, whatever opacity the fade-in began from.
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->FadeTo::initWithDuration(duration, 0);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const {
    return create(_duration);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

}  // namespace engine
