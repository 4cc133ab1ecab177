/*
 * Runs two scenes side by side while one replaces the other, and passes their enter, exit and
 * cleanup hooks on in a fixed order. `onEnter` blocks input and starts the timer; `finish` asks
 * the director for the incoming scene, and the switch that follows leads to `onExit`, which
 * unblocks input. The outgoing scene may be null throughout, while the incoming one is required by
 * `initWithDuration`.
 */
#include "engine/director/TransitionScene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

namespace {
// One shared key lets `finish` remove the pending timer when it is called before the timer fires.
const char* const kFinishKey = "TransitionScene::finish";
}  // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* transition = new TransitionScene();
    if (!transition->initWithDuration(duration, scene)) {
        // Nothing else holds the object before `autorelease`, so a failed setup deletes it
        // directly.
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
    if (dynamic_cast<TransitionScene*>(scene) != nullptr) {
        log("TransitionScene: a transition cannot lead to another transition");
        return false;
    }
    Scene* running = Director::getInstance()->getRunningScene();
    // During a transition both of its scenes run; which one remains is settled when this
    // transition starts.
    const bool transitionRuns = dynamic_cast<TransitionScene*>(running) != nullptr;
    // The `isRunning` test also catches a scene that is active without being the director's
    // running scene.
    if (!transitionRuns && (scene->isRunning() || scene == running)) {
        log("TransitionScene: the incoming scene is already running");
        return false;
    }
    if (!Scene::init()) {
        return false;
    }
    if (duration < 0.0f) {
        log("TransitionScene: negative duration %g; using 0", duration);
    }
    // A negative duration is no failure: -2 becomes 0 and the transition is made as usual.
    _duration = std::max(0.0f, duration);
    _inScene = scene;
    _outScene = running;
    return true;
}

void TransitionScene::finish() {
    if (_finishing || !isRunning()) {
        return;
    }
    // Set before anything else so that a repeated call returns early, even when the switch below
    // is left to a newer request.
    _finishing = true;
    unschedule(kFinishKey);
    Director* director = Director::getInstance();
    // A switch asked for meanwhile completes this transition before it goes ahead; replacing it
    // here would undo that newer request.
    if (director->getRunningScene() == this && director->getNextScene() == nullptr) {
        director->replaceScene(_inScene.get());
    }
}

void TransitionScene::onEnter() {
    // Input goes off before either scene gets its hook, so touches still in progress are cancelled
    // while the outgoing scene has not yet been told that it is leaving.
    Scene::onEnter();
    // No taps or keys while the scenes change hands; custom events still arrive.
    Director::getInstance()->getEventDispatcher()->setInputEnabled(false);
    if (_outScene) {
        _outScene->onExitTransitionDidStart();
    }
    _inScene->onEnter();
    if (!finishesItself()) {
        scheduleOnce([this](float) { finish(); }, _duration, kFinishKey);
    }
}

// The incoming scene gets no `onExit` here because it stays on as the current scene; input is back
// on by the time it hears that the transition is over.
void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setInputEnabled(true);
    if (_outScene) {
        _outScene->onExit();
    }
    _inScene->onEnterTransitionDidFinish();
}

// The incoming scene is left out on purpose: cleaning it up would hit the scene that has just
// taken over.
void TransitionScene::cleanup() {
    Scene::cleanup();
    if (_outScene) {
        _outScene->cleanup();
    }
}

std::vector<Scene*> TransitionScene::getScenesInDrawingOrder() const {
    std::vector<Scene*> scenes;
    if (!_inSceneOnTop) {
        scenes.push_back(_inScene.get());
    }
    if (_outScene) {
        scenes.push_back(_outScene.get());
    }
    if (_inSceneOnTop) {
        scenes.push_back(_inScene.get());
    }
    return scenes;
}

void TransitionScene::draw(Renderer* renderer, const AffineTransform& transform,
                           std::uint32_t flags) {
    if (renderer == nullptr) {
        return;
    }
    for (Scene* scene : getScenesInDrawingOrder()) {
        drawScene(scene, renderer, transform, flags);
    }
}

void TransitionScene::drawScene(Scene* scene, Renderer* renderer, const AffineTransform& transform,
                                std::uint32_t flags) {
    scene->visit(renderer, transform, flags);
}

}  // namespace engine
