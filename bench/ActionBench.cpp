#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace {

using namespace engine;

// A looping sequence of eased moves, scalings and fades, as a busy board animates its cells.
Action* makeAnimation(int index) {
    const float offset = static_cast<float>(index % 7) * 0.01f;
    return RepeatForever::create(Sequence::create(
        EaseInOut::create(MoveBy::create(0.30f + offset, Vec2(12.0f, -4.0f)), 2.0f),
        EaseIn::create(ScaleTo::create(0.25f, 1.2f), 2.0f),
        EaseOut::create(FadeTo::create(0.20f, 128), 2.0f),
        Spawn::create(EaseBounceOut::create(MoveBy::create(0.35f, Vec2(-12.0f, 4.0f))),
                      EaseElasticOut::create(ScaleTo::create(0.35f, 1.0f))),
        EaseInOut::create(FadeTo::create(0.15f, 255), 3.0f)));
}

// One frame of the scheduler (which advances the action manager) with `nodes` animated nodes.
void BM_ActionFrame(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    RefPtr<Scene> scene = Scene::create();
    const int nodes = static_cast<int>(state.range(0));
    for (int i = 0; i < nodes; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(makeAnimation(i));
    }
    director->runWithScene(scene.get());
    director->step(0.0f);
    AutoreleasePool::getInstance()->clear();

    Scheduler* scheduler = director->getScheduler();
    // One frame before measuring proves the actions run. Checking after the loop could not
    // tell: the animation loops back to where it started every 75 frames.
    Node* probe = scene->getChildren().front();
    const Vec2 before = probe->getPosition();
    scheduler->update(1.0f / 60.0f);
    if (probe->getPosition() == before) {
        state.SkipWithError("the actions did not advance");
    }
    for (auto _ : state) {
        scheduler->update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * nodes);
    scene.reset();
    director->reset();
}
BENCHMARK(BM_ActionFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
