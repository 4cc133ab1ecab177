/*
 * Builds a screen from a layer, connects the layer's life-cycle callbacks to the owner's virtual
 * hooks, and blocks wrapped input handlers while holds are outstanding. Both init paths store the
 * layer first, then build a scene around it. The holds are one counter shared by the wrapped
 * handlers, which read it when they fire and not when they are made.
 */
#include "screens/MenuOwner.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"

namespace crumbleton {

MenuOwner* MenuOwner::create(const std::string& file) {
    auto* menu = new MenuOwner();
    // A menu that fails init has not been autoreleased yet, so it is deleted directly.
    if (!menu->init(file)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

MenuOwner* MenuOwner::create(engine::Layer* layer) {
    auto* menu = new MenuOwner();
    if (!menu->init(layer)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

MenuOwner::~MenuOwner() {
    // The callbacks capture a raw this and the layer can outlive the menu, so they are cut here.
    if (_layer) {
        _layer->setOnEnterCallback(nullptr);
        _layer->setOnExitCallback(nullptr);
        _layer->setOnEnterTransitionDidFinishCallback(nullptr);
        _layer->setOnExitTransitionDidStartCallback(nullptr);
    }
}

engine::Layer* MenuOwner::getLayer() const {
    return _layer.get();
}

engine::Scene* MenuOwner::getScene() const {
    return _scene.get();
}

bool MenuOwner::init(const std::string& file) {
    engine::LayoutReader reader;
    engine::Node* root = reader.readNodeGraphFromFile(file, this);
    auto* layer = dynamic_cast<engine::Layer*>(root);
    // A null root also lands here, since dynamic_cast of null yields null; the log line is for a
    // root of the wrong type.
    if (layer == nullptr) {
        if (root != nullptr) {
            engine::log("MenuOwner: the root of %s is not a layer", file.c_str());
        }
        return false;
    }
    setLayer(layer);
    initScene();
    return true;
}

bool MenuOwner::init(engine::Layer* layer) {
    if (layer == nullptr) {
        engine::log("MenuOwner: cannot make a menu without a layer");
        return false;
    }
    setLayer(layer);
    initScene();
    return true;
}

void MenuOwner::initScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(_layer.get());
    setScene(scene);
}

void MenuOwner::setLayer(engine::Layer* layer) {
    _layer = layer;
    forwardLayerCallbacks();
}

void MenuOwner::setScene(engine::Scene* scene) {
    _scene = scene;
}

void MenuOwner::forwardLayerCallbacks() {
    if (!_layer) {
        return;
    }
    _layer->setOnEnterCallback([this] { onEnter(); });
    _layer->setOnExitCallback([this] { onExit(); });
    _layer->setOnEnterTransitionDidFinishCallback([this] { onEnterTransitionDidFinish(); });
    _layer->setOnExitTransitionDidStartCallback([this] { onExitTransitionDidStart(); });
}

void MenuOwner::holdInput() {
    ++_inputHolds;
}

// After two holds the first release leaves the count at 1 and input stays held. The count stops at
// zero, so a stray release cannot cancel a later hold.
void MenuOwner::releaseInput() {
    if (_inputHolds == 0) {
        engine::log("MenuOwner: input released more often than held; ignored");
        return;
    }
    --_inputHolds;
}

engine::Control::Handler MenuOwner::guardControlHandler(engine::Control::Handler handler) {
    std::weak_ptr<MenuOwner*> token = _lifeToken;
    return [token, handler = std::move(handler)](engine::Ref* sender,
                                                 engine::Control::EventType event) {
        // The token goes away with the menu, so a failed lock means the pointer inside it must not
        // be used. Locking does not keep the menu itself alive.
        const auto owner = token.lock();
        if (owner && !(*owner)->isInputHeld() && handler) {
            handler(sender, event);
        }
    };
}

std::function<void()> MenuOwner::guardBackKeyHandler(std::function<void()> handler) {
    std::weak_ptr<MenuOwner*> token = _lifeToken;
    return [token, handler = std::move(handler)] {
        const auto owner = token.lock();
        if (owner && !(*owner)->isInputHeld() && handler) {
            handler();
        }
    };
}

}  // namespace crumbleton
