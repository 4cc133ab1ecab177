/*
 * Follows a scene through its life and checks that named listeners hear about entering, the end of
 * the entry transition, the start of the exit, the exit and the destruction, in that order. The
 * fixture attaches one recorder per moment under a key, and the director then runs and replaces
 * the scene to set the moments off.
 */
#include "framework/ui/CustomScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/nodes/Layer.h"
#include "engine/support/EngineFixture.h"

namespace {

using framework::CustomScene;
using Log = std::vector<std::string>;

class CustomSceneTest : public enginetest::EngineTest {
protected:
    // Follows every moment of `scene` under `key`, recording "key moment".
    void follow(CustomScene* scene, const std::string& key) {
        // Builds one callback per moment. The moment is kept as a bare pointer, which is fine for
        // the string literals passed here but would dangle for a temporary string.
        auto record = [this, key, scene](const char* moment) {
            return [this, key, scene, moment](CustomScene* reported) {
                EXPECT_EQ(reported, scene);
                log.push_back(key + " " + moment);
            };
        };
        scene->getOnEnterMultipleCallback().add(key, record("enter"));
        scene->getOnEnterTransitionDidFinishMultipleCallback().add(key, record("enterDone"));
        scene->getOnExitTransitionDidStartMultipleCallback().add(key, record("exitStart"));
        scene->getOnExitMultipleCallback().add(key, record("exit"));
        scene->getOnDestroyMultipleCallback().add(key, record("destroy"));
    }

    Log log;
};

TEST_F(CustomSceneTest, CallsTheListenersOfEachMomentAfterTheEngine) {
    engine::Layer* layer = engine::Layer::create();
    CustomScene* scene = CustomScene::create(layer);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(layer->getParent(), scene);
    follow(scene, "menu");
    // Added second, yet expected first in the log, so listeners are not called in the order they
    // were added.
    follow(scene, "ads");
    scene->getOnEnterMultipleCallback().add("check", [layer](CustomScene*) {
        EXPECT_TRUE(layer->isRunning()) << "the engine entered the children first";
    });

    director()->runWithScene(scene);
    director()->step(0.0f);
    EXPECT_EQ(log, (Log{"ads enter", "menu enter", "ads enterDone", "menu enterDone"}));
    log.clear();

    // Removed from two of the five moments only, so "ads" still reports exitStart below but
    // neither exit nor destroy.
    scene->getOnExitMultipleCallback().remove("ads");
    scene->getOnDestroyMultipleCallback().remove("ads");
    director()->replaceScene(engine::Scene::create());
    director()->step(0.0f);
    // Releases pending autoreleased references so that the replaced scene can be destroyed and its
    // last moment logged before the check.
    drainPool();
    EXPECT_EQ(log, (Log{"ads exitStart", "menu exitStart", "menu exit", "menu destroy"}));
}

TEST_F(CustomSceneTest, AnEmptySceneHasNoChildren) {
    CustomScene* scene = CustomScene::create();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
