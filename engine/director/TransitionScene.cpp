#include "engine/director/TransitionScene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

namespace {
const char* const kFinishKey = "TransitionScene::finish";
}  // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* transition = new TransitionScene();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (scene == nullptr) {
        log("TransitionScene: cannot make a transition without an incoming scene");
        return false;
    }
    if (scene->isRunning() || scene == Director::getInstance()->getRunningScene()) {
        log("TransitionScene: the incoming scene is already running");
        return false;
    }
    if (!Scene::init()) {
        return false;
    }
    if (duration < 0.0f) {
        log("TransitionScene: negative duration %g; using 0", duration);
    }
    _duration = std::max(0.0f, duration);
    _inScene = scene;
    _outScene = Director::getInstance()->getRunningScene();
    return true;
}

void TransitionScene::finish() {
    if (_finishing) {
        return;
    }
    _finishing = true;
    unschedule(kFinishKey);
    Director::getInstance()->replaceScene(_inScene.get());
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // No touches while the scenes change hands.
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    if (_outScene) {
        _outScene->onExitTransitionDidStart();
    }
    _inScene->onEnter();
    scheduleOnce([this](float) { finish(); }, _duration, kFinishKey);
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    if (_outScene) {
        _outScene->onExit();
    }
    _inScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (_outScene) {
        _outScene->cleanup();
    }
}

void TransitionScene::draw(Renderer* renderer, const AffineTransform& transform,
                           std::uint32_t flags) {
    if (renderer == nullptr) {
        return;
    }
    Scene* first = _inSceneOnTop ? _outScene.get() : _inScene.get();
    Scene* second = _inSceneOnTop ? _inScene.get() : _outScene.get();
    if (first != nullptr) {
        drawScene(first, renderer, transform, flags);
    }
    if (second != nullptr) {
        drawScene(second, renderer, transform, flags);
    }
}

void TransitionScene::drawScene(Scene* scene, Renderer* renderer, const AffineTransform& transform,
                                std::uint32_t flags) {
    scene->visit(renderer, transform, flags);
}

}  // namespace engine
