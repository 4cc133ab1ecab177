/*
 * Fades a node's colour: startWithTarget captures the start colour, and each update mixes it with
 * the end colour and writes the result to the target.
 */
#include "engine/actions/TintTo.h"

#include "engine/actions/ColorMath.h"
#include "engine/nodes/Node.h"

namespace engine {

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    action->initWithDuration(duration, color);
    action->autorelease();
    return action;
}

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    ActionInterval::initWithDuration(duration, "TintTo");
    _to = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start rather than at creation, so a rerun tints from the colour the target has
    // by then.
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (_target != nullptr) {
        // Going from red 100 to red 200, t = 0.25 gives 125.
        _target->setColor(Color3B(colormath::mixChannel(_from.r, _to.r, t),
                                  colormath::mixChannel(_from.g, _to.g, t),
                                  colormath::mixChannel(_from.b, _to.b, t)));
    }
}

TintTo* TintTo::clone() const {
    return create(_duration, _to);
}

}  // namespace engine
