/*
 * Lets outside code follow a scene by adding listeners to the list of the moment it cares about.
 * Each life-cycle override runs the engine's handling first and then calls its list with the
 * scene, so listeners see the step already done. The destructor calls the last list from its body,
 * before the members are destroyed.
 */
#include "framework/ui/CustomScene.h"

namespace framework {

CustomScene* CustomScene::create(engine::Layer* layer) {
    auto* scene = new CustomScene();
    if (!scene->init(layer)) {
        // The scene is not autoreleased yet, so a failed init has to delete it directly.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

CustomScene::~CustomScene() {
    _onDestroy(this);
}

bool CustomScene::init(engine::Layer* layer) {
    if (!Scene::init()) {
        return false;
    }
    if (layer != nullptr) {
        // The layer is added only after the base init has succeeded; a failure leaves it without a
        // parent.
        addChild(layer);
    }
    return true;
}

CustomScene::Callbacks& CustomScene::getOnEnterMultipleCallback() {
    return _onEnter;
}

CustomScene::Callbacks& CustomScene::getOnExitMultipleCallback() {
    return _onExit;
}

CustomScene::Callbacks& CustomScene::getOnEnterTransitionDidFinishMultipleCallback() {
    return _onEnterTransitionDidFinish;
}

CustomScene::Callbacks& CustomScene::getOnExitTransitionDidStartMultipleCallback() {
    return _onExitTransitionDidStart;
}

CustomScene::Callbacks& CustomScene::getOnDestroyMultipleCallback() {
    return _onDestroy;
}

void CustomScene::onEnter() {
    Scene::onEnter();
    _onEnter(this);
}

void CustomScene::onExit() {
    Scene::onExit();
    _onExit(this);
}

void CustomScene::onEnterTransitionDidFinish() {
    Scene::onEnterTransitionDidFinish();
    _onEnterTransitionDidFinish(this);
}

void CustomScene::onExitTransitionDidStart() {
    Scene::onExitTransitionDidStart();
    _onExitTransitionDidStart(this);
}

}  // namespace framework
