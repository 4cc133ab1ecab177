/*
 * Adds two labelled buttons to the popup and routes their taps to virtual handlers. Reading the
 * layout fills the two control fields and binds the selectors, after which `init` refuses a layout
 * that lacks either. The label setters share `setCandyLabel`, which finds the earlier label by its
 * child name, so no pointer to it is kept.
 */
#include "screens/PopupWith2CandysMenuOwner.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace crumbleton {

PopupWith2CandysMenuOwner* PopupWith2CandysMenuOwner::create(const std::string& file) {
    auto* popup = new PopupWith2CandysMenuOwner();
    if (!popup->init(file)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool PopupWith2CandysMenuOwner::init(const std::string& file) {
    if (!PopupMenuOwner::init(file)) {
        return false;
    }
    // Checked after the base `init`, because the fields are filled while that call reads the
    // layout.
    if (!_controlTopCandy || !_controlBottomCandy) {
        engine::log("PopupWith2CandysMenuOwner: %s lacks _controlTopCandy or _controlBottomCandy",
                    file.c_str());
        return false;
    }
    return true;
}

void PopupWith2CandysMenuOwner::setTopCandyLabel(engine::SpriteFrame* frame) {
    setCandyLabel(_controlTopCandy.get(), frame);
}

void PopupWith2CandysMenuOwner::setBottomCandyLabel(engine::SpriteFrame* frame) {
    setCandyLabel(_controlBottomCandy.get(), frame);
}

void PopupWith2CandysMenuOwner::actionTopCandy(Ref* /*sender*/,
                                               engine::Control::EventType /*event*/) {}

void PopupWith2CandysMenuOwner::actionBottomCandy(Ref* /*sender*/,
                                                  engine::Control::EventType /*event*/) {}

void PopupWith2CandysMenuOwner::setCandyLabel(engine::Node* node, engine::SpriteFrame* frame) {
    if (node == nullptr || frame == nullptr) {
        engine::log("PopupWith2CandysMenuOwner: a candy label needs a candy and a picture");
        return;
    }
    // Removing the earlier label first keeps repeated calls from stacking pictures on one candy.
    // If no sprite can be made from the frame afterwards, the candy is left without a label.
    if (engine::Node* old = node->getChildByName(kCandyLabelName)) {
        node->removeChild(old, true);
    }
    engine::Sprite* label = engine::Sprite::createWithSpriteFrame(frame);
    if (label == nullptr) {
        return;
    }
    // Half the candy's content size is its centre in its own coordinates: for a candy of 200 by 80
    // the label sits at (100, 40).
    const engine::Size& size = node->getContentSize();
    label->setPosition(size.width / 2.0f, size.height / 2.0f);
    // Above the candy's own pictures.
    node->addChild(label, 10, kCandyLabelName);
}

engine::Control::Handler PopupWith2CandysMenuOwner::onResolveCCBCCControlSelector(
    Ref* target, const std::string& selectorName) {
    // The base names come first, so "actionBack" keeps its base binding. A foreign target ends
    // here with the base's empty result.
    engine::Control::Handler handler =
        PopupMenuOwner::onResolveCCBCCControlSelector(target, selectorName);
    if (handler || target != this) {
        return handler;
    }
    if (selectorName == "actionTopCandy") {
        // The lambda calls the virtual method when the tap comes, so an override in a derived
        // class runs without resolving the selector again.
        return guardControlHandler([this](Ref* sender, engine::Control::EventType event) {
            actionTopCandy(sender, event);
        });
    }
    if (selectorName == "actionBottomCandy") {
        return guardControlHandler([this](Ref* sender, engine::Control::EventType event) {
            actionBottomCandy(sender, event);
        });
    }
    return {};
}

bool PopupWith2CandysMenuOwner::onAssignCCBMemberVariable(Ref* target,
                                                          const std::string& memberVariableName,
                                                          engine::Node* node) {
    if (PopupMenuOwner::onAssignCCBMemberVariable(target, memberVariableName, node)) {
        return true;
    }
    if (target != this) {
        return false;
    }
    // After the next check only the two candy names remain, so `top` being false means the bottom
    // candy.
    const bool top = memberVariableName == "_controlTopCandy";
    if (!top && memberVariableName != "_controlBottomCandy") {
        return false;
    }
    // The fields hold controls, but the loader hands over plain nodes. A node of another type is
    // refused, its field stays null, and `init` then fails.
    auto* control = dynamic_cast<engine::Control*>(node);
    if (control == nullptr) {
        engine::log("PopupWith2CandysMenuOwner: %s is not a control", memberVariableName.c_str());
        return false;
    }
    (top ? _controlTopCandy : _controlBottomCandy) = control;
    return true;
}

}  // namespace crumbleton
