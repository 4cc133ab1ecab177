/*
 * Drives the engine frame by frame and keeps the running scene, the window mapping and the
 * services that nodes use in step. Requests such as a new scene or the end are merely recorded
 * when made; `mainLoop` acts on them at fixed points of a later step, so that callbacks do not
 * pull a scene out from under themselves. Changes to the picture raise the shared `RedrawFlag`,
 * which `drawScene` tests and lowers. Size changes go through one recomputation, whose scales
 * serve all the coordinate conversions.
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Scheduler.h"
#include "engine/director/TransitionScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SceneServices.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/textures/Texture2D.h"

namespace engine {

namespace {
constexpr float kDefaultAnimationInterval = 1.0f / 60.0f;
const Size kDefaultFrameSize(1024.0f, 768.0f);

// Makes a scene leave the window: exit hooks, then cleanup of its actions and timers.
void exitScene(Scene* scene) {
    // A scene that never entered, or has exited already, skips the exit hooks but still has its
    // actions and timers cleaned up.
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    scene->cleanup();
}
}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction may still ask for it.
    static Director* instance = new Director();
    return instance;
}

namespace {
// Nodes take their scheduler, action manager, dispatcher, renderer and design size from
// SceneServices, which the director fills in when it is made: making it while the program
// starts fills them in before the first node asks, even in a program that makes nodes before
// it names the director.
[[maybe_unused]] Director* const directorAtStartup = Director::getInstance();
}  // namespace

// Runs inside the initialisation of the static in `getInstance`, so nothing called from here may
// ask for the director: re-entering that initialisation is undefined behaviour. The drawn-roots
// source is a callback, so the dispatcher gets the current trees when it asks, not a copy made
// now.
Director::Director()
    : _scheduler(adoptRef(new Scheduler())),
      _actionManager(adoptRef(new ActionManager())),
      _eventDispatcher(adoptRef(new EventDispatcher())),
      _nullRenderer(std::make_unique<NullRenderer>()),
      _frameSize(kDefaultFrameSize),
      _designSize(kDefaultFrameSize) {
    registerActionManager();
    _eventDispatcher->setDrawnRootsSource([this] { return drawnRoots(); });
    SceneServices* services = SceneServices::getInstance();
    services->setScheduler(_scheduler.get());
    services->setActionManager(_actionManager.get());
    services->setEventDispatcher(_eventDispatcher.get());
    services->setRenderer(getRenderer());
    services->setDesignSize(_designSize);
}

// Defined here, where the types that the header merely declares are complete, as the owning
// pointers need for deletion.
Director::~Director() = default;

// Also called by `reset`, because unscheduling everything drops this update too; without it no
// action would advance. The manager's address doubles as the key under which `setUpdateAnimates`
// finds the update.
void Director::registerActionManager() {
    ActionManager* manager = _actionManager.get();
    _scheduler->scheduleUpdate([manager](float dt) { manager->update(dt); }, manager,
                               Scheduler::PRIORITY_SYSTEM, false);
    // The manager asks for frames and redraws by its running actions (`needsNextFrame`).
    _scheduler->setUpdateAnimates(manager, false);
}

Renderer* Director::getRenderer() const {
    return _renderer != nullptr ? _renderer : _nullRenderer.get();
}

void Director::setRenderer(Renderer* renderer) {
    _renderer = renderer;
    // The new renderer has not drawn the current picture, so an unchanged scene must be drawn
    // again.
    RedrawFlag::raise();
    SceneServices::getInstance()->setRenderer(getRenderer());
}

// --- Scenes --------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director: cannot run a null scene");
        return;
    }
    if (_runningScene || _nextScene) {
        log("Director: a scene already runs; replacing it");
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director: cannot replace the scene with a null scene");
        return;
    }
    // Asking for the same scene twice is no conflict and logs nothing.
    if (_nextScene && _nextScene.get() != scene) {
        log("Director: a scene replacement was pending; the newer one wins");
    }
    _nextScene = scene;
}

Overlay* Director::getOverlay() {
    if (!_overlay) {
        _overlay = Overlay::create();
        _overlay->start();
    }
    return _overlay.get();
}

std::vector<Node*> Director::drawnRoots() const {
    std::vector<Node*> roots;
    // A transition is represented by its scenes rather than by itself, in the order it draws them.
    if (auto* transition = dynamic_cast<TransitionScene*>(_runningScene.get())) {
        const std::vector<Scene*> scenes = transition->getScenesInDrawingOrder();
        roots.assign(scenes.begin(), scenes.end());
    } else if (_runningScene) {
        roots.push_back(_runningScene.get());
    }
    if (_overlay) {
        roots.push_back(_overlay.get());  // drawn last, so its nodes are asked first
    }
    return roots;
}

void Director::setNextScene() {
    // Emptied before any scene hook runs: a hook that calls `replaceScene` sets a new request,
    // which survives this switch and is served in the next animating frame.
    RefPtr<Scene> next = std::move(_nextScene);
    _nextScene = nullptr;
    if (!next) {
        return;
    }
    // Whatever comes next starts from the scene a running transition leads to.
    completeRunningTransition();
    // Read after the transition is completed, so this is the scene it led to. The extra reference
    // keeps that scene alive through its exit hooks and the reassignment of `_runningScene`.
    RefPtr<Scene> previous = _runningScene;
    // Asking for B while a transition from A to B runs ends here: completing the transition has
    // already made B the running scene.
    if (next == previous) {
        return;
    }
    if (auto* transition = dynamic_cast<TransitionScene*>(next.get())) {
        Scene* incoming = transition->getInScene();
        if (incoming == previous.get() || incoming->isRunning()) {
            log("Director: the transition leads to the scene that runs already; dropping it");
            return;
        }
        // A transition takes the running scene out itself.
        transition->setOutScene(previous.get());
    } else if (previous) {
        exitScene(previous.get());
    }
    // Listeners still see the previous scene from `getRunningScene`. Without a transition that
    // scene has already exited; with one it is still to be taken out.
    _eventDispatcher->dispatchCustomEvent(kEventRunningSceneChanging, next.get());
    _runningScene = next;
    RedrawFlag::raise();
    // The incoming scene of a transition has already entered.
    if (!next->isRunning()) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::completeRunningTransition() {
    // Holds the transition while `_runningScene` is pointed at its incoming scene; otherwise it
    // could be destroyed before its exit hooks run. With no running scene the cast gives null and
    // the method does nothing.
    RefPtr<Scene> running = _runningScene;
    auto* transition = dynamic_cast<TransitionScene*>(running.get());
    if (transition == nullptr) {
        return;
    }
    transition->markFinished();
    // The transition's exit hands over: the outgoing scene exits, the incoming one finishes
    // entering; its cleanup takes the outgoing scene's actions and timers (its own finish timer
    // among them).
    _runningScene = transition->getInScene();
    exitScene(transition);
}

// --- Window and resolution -----------------------------------------------------------------

void Director::setFrameSize(const Size& size) {
    // Written as a negated test so that NaN is refused along with zero and negative sizes; the
    // scales divide by these values later.
    if (!(size.width > 0.0f && size.height > 0.0f)) {
        log("Director: ignoring the window size %g x %g", size.width, size.height);
        return;
    }
    _frameSize = size;
    updateDesignLayout();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0.0f && height > 0.0f)) {
        log("Director: ignoring the design resolution %g x %g", width, height);
        return;
    }
    _requestedDesignSize = Size(width, height);
    _policy = policy;
    updateDesignLayout();
}

void Director::updateDesignLayout() {
    computeDesignLayout();
    RedrawFlag::raise();
    SceneServices::getInstance()->setDesignSize(_designSize);
}

void Director::computeDesignLayout() {
    // A zero size means that no design resolution was set: one point is then one pixel, whatever
    // the policy.
    if (_requestedDesignSize == Size::ZERO) {
        _designSize = _frameSize;
        _scaleX = _scaleY = 1.0f;
        return;
    }
    _designSize = _requestedDesignSize;
    // For a 1000 x 600 window and a 400 x 300 design the scales start as 2.5 and 2. EXACT_FIT
    // keeps both, NO_BORDER takes 2.5 for both axes and SHOW_ALL takes 2.
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    switch (_policy) {
        case ResolutionPolicy::EXACT_FIT:
            break;
        case ResolutionPolicy::NO_BORDER:
            _scaleX = _scaleY = std::max(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::SHOW_ALL:
            _scaleX = _scaleY = std::min(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            _scaleX = _scaleY;
            // The free side grows or shrinks to fill the window: at scale 2 a window 1001 pixels
            // wide gives 500.5, rounded up to 501 points, so no uncovered strip is left at the
            // edge.
            _designSize.width = std::ceil(_frameSize.width / _scaleX);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            _scaleY = _scaleX;
            _designSize.height = std::ceil(_frameSize.height / _scaleY);
            break;
    }
}

Size Director::getVisibleSize() const {
    // NO_BORDER is the policy that crops: with the 1000 x 600 window and 400 x 300 design above,
    // scale 2.5 shows 400 x 240 points. `getVisibleOrigin` then centres the cut, giving (0, 30).
    if (_policy == ResolutionPolicy::NO_BORDER && _requestedDesignSize != Size::ZERO) {
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    }
    return _designSize;
}

Vec2 Director::getVisibleOrigin() const {
    const Size visible = getVisibleSize();
    return Vec2((_designSize.width - visible.width) / 2.0f,
                (_designSize.height - visible.height) / 2.0f);
}

// The origin is negative where the design overflows the window. In the same NO_BORDER case the
// rectangle is 1000 x 750 at (0, -75); SHOW_ALL gives 800 x 600 at (100, 0), with bars at the
// sides.
Rect Director::getViewportRect() const {
    const float width = _designSize.width * _scaleX;
    const float height = _designSize.height * _scaleY;
    return Rect((_frameSize.width - width) / 2.0f, (_frameSize.height - height) / 2.0f, width,
                height);
}

// Flips y, takes off the viewport's offset and divides by the scale. In that NO_BORDER case the
// bottom window point (500, 600) becomes (200, (600 - 600 + 75) / 2.5) = (200, 30), on the lower
// visible edge. `convertToUI` is the inverse, so the two must change together.
Vec2 Director::convertToGL(const Vec2& windowPoint) const {
    const Rect viewport = getViewportRect();
    return Vec2((windowPoint.x - viewport.origin.x) / _scaleX,
                (_frameSize.height - windowPoint.y - viewport.origin.y) / _scaleY);
}

Vec2 Director::convertToUI(const Vec2& glPoint) const {
    const Rect viewport = getViewportRect();
    return Vec2(glPoint.x * _scaleX + viewport.origin.x,
                _frameSize.height - (glPoint.y * _scaleY + viewport.origin.y));
}

void Director::setContentScaleFactor(float factor) {
    if (!(factor > 0.0f)) {
        log("Director: ignoring the content scale factor %g", factor);
        return;
    }
    // The factor is kept by `Texture2D` for the whole process, so `reset` has to restore it
    // separately.
    Texture2D::setContentScaleFactor(factor);
    RedrawFlag::raise();
}

float Director::getContentScaleFactor() const {
    return Texture2D::getContentScaleFactor();
}

// --- Frame loop ----------------------------------------------------------------------------

void Director::setAnimationInterval(float seconds) {
    if (!(seconds > 0.0f)) {
        log("Director: ignoring the animation interval %g", seconds);
        return;
    }
    _animationInterval = seconds;
}

void Director::mainLoop(float dt) {
    // Tested first, so the ending frame runs no queued tasks, input, updates or drawing.
    if (_endRequested) {
        purge();
        return;
    }
    // A negative, infinite or NaN time would spoil the running total for good, so the frame still
    // runs but the clock stands still.
    if (dt < 0.0f || !std::isfinite(dt)) {
        log("Director: ignoring the frame time %g; using 0", dt);
        dt = 0.0f;
    }
    runQueuedTasks();
    // While the animation is stopped, a scene request stays pending and the clock and frame count
    // hold their values.
    if (_animating) {
        _deltaTime = dt;
        _totalTime += dt;
        ++_totalFrames;
        if (_inputHandler) {
            _inputHandler();
        }
        _scheduler->update(dt);
        // After input and updates, so a switch they ask for is carried out in this same frame,
        // before drawing.
        if (_nextScene) {
            setNextScene();
        }
        drawScene();
    }
    // Last in the frame, so autoreleased objects made during it stay usable through updates and
    // drawing.
    AutoreleasePool::getInstance()->clear();
}

void Director::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        mainLoop(_animationInterval);
    }
}

bool Director::needsNextFrame() const {
    return _endRequested || RedrawFlag::isRaised() || _nextScene ||
           _actionManager->hasRunningActions() || _scheduler->hasAnimatingUpdates() ||
           MainThreadQueue::getInstance()->hasQueued();
}

double Director::getTimeUntilNextTimer() const {
    return _scheduler->getTimeUntilNextTimer();
}

void Director::drawScene() {
    if (!RedrawFlag::isRaised()) {
        // Nothing drawn has changed: the picture on screen is still this frame's.
        return;
    }
    Renderer* renderer = getRenderer();
    renderer->beginFrame();
    if (_runningScene) {
        _runningScene->visit(renderer, AffineTransform::IDENTITY, 0);
    }
    if (_overlay) {
        _overlay->visit(renderer, AffineTransform::IDENTITY, 0);
    }
    // Taken out of the member first: a task may add another, which would otherwise invalidate this
    // loop's iterators.
    std::vector<std::function<void(Renderer*)>> tasks = std::move(_endOfFrameTasks);
    // A moved-from vector has unspecified contents; clearing it makes sure that no task runs
    // twice.
    _endOfFrameTasks.clear();
    for (const auto& task : tasks) {
        task(renderer);
    }
    renderer->endFrame();
    // Lowered after drawing: what changed while the scene was visited is in this picture.
    RedrawFlag::lower();
    if (!_endOfFrameTasks.empty()) {
        // Tasks added by those tasks need a frame that draws.
        RedrawFlag::raise();
    }
}

void Director::runAtEndOfNextDrawnFrame(std::function<void(Renderer*)> task) {
    if (!task) {
        return;
    }
    _endOfFrameTasks.push_back(std::move(task));
    RedrawFlag::raise();
}

void Director::performInMainThread(std::function<void()> task) {
    MainThreadQueue::getInstance()->post(std::move(task));
}

void Director::runQueuedTasks() {
    // Tasks queued by these tasks run next frame.
    MainThreadQueue::getInstance()->runQueued();
}

void Director::purge() {
    // Lowered so that later calls of `mainLoop` take the normal path, with the animation stopped,
    // instead of purging again.
    _endRequested = false;
    _ended = true;
    _animating = false;
    releaseScenes();
    // `mainLoop` returns straight after this method and skips its own drain.
    AutoreleasePool::getInstance()->clear();
}

void Director::releaseScenes() {
    if (RefPtr<Overlay> overlay = std::move(_overlay)) {
        _overlay = nullptr;
        overlay->stop();
    }
    // Dropped before the hooks below run. Completing a transition next lets its outgoing scene
    // exit, and leaves the incoming one in `_runningScene` to exit like a plain scene.
    _nextScene = nullptr;
    completeRunningTransition();
    RefPtr<Scene> running = std::move(_runningScene);
    _runningScene = nullptr;
    if (running) {
        exitScene(running.get());
    }
}

void Director::reset() {
    // Comes first, while timers, actions and listeners still exist, so that exit hooks and cleanup
    // work on intact services. Whatever those hooks leave behind is then removed by the steps that
    // follow.
    releaseScenes();
    _scheduler->unscheduleAll();
    _actionManager->removeAllActions();
    _scheduler->setTimeScale(1.0f);
    registerActionManager();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->dropActiveTouches();
    _eventDispatcher->setEnabled(true);
    _eventDispatcher->setInputEnabled(true);
    MainThreadQueue::getInstance()->clear();
    _inputHandler = nullptr;
    _endOfFrameTasks.clear();
    // Releasing objects may autorelease others; drain until the pool stays empty.
    for (int round = 0; round < 16 && AutoreleasePool::getInstance()->size() > 0; ++round) {
        // The limit of 16 rounds keeps objects that go on autoreleasing others from hanging the
        // reset.
        AutoreleasePool::getInstance()->clear();
    }

    setRenderer(nullptr);
    _nullRenderer->clear();
    _nullRenderer->setClearColor(Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    // The window size, requested size and policy must all be set before `updateDesignLayout`,
    // which derives the design size and scales from them: 1024 x 768 at scale 1.
    _frameSize = kDefaultFrameSize;
    _requestedDesignSize = Size::ZERO;
    _policy = ResolutionPolicy::SHOW_ALL;
    updateDesignLayout();
    Texture2D::setContentScaleFactor(1.0f);
    _animationInterval = kDefaultAnimationInterval;
    _animating = true;
    _endRequested = false;
    _ended = false;
    _totalTime = 0.0;
    _totalFrames = 0;
    _deltaTime = 0.0f;
    // The first frame after a reset must draw, as the recorded picture was cleared.
    RedrawFlag::raise();
}

}  // namespace engine
