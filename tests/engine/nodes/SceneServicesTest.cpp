/*
 * Checks that nodes can reach the scheduler, action manager, event dispatcher, renderer and design
 * size through SceneServices, and that these are the director's own. The startup test looks at the
 * services first and fetches the director afterwards. The fixture tests then change the director's
 * renderer or sizes and expect the services to follow at once, and to return to the defaults after
 * a reset.
 */
#include "engine/nodes/SceneServices.h"

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/support/EngineFixture.h"

namespace {

using engine::Director;
using engine::RefPtr;
using engine::ResolutionPolicy;
using engine::SceneServices;
using engine::Size;

// No fixture: this test must look at the services before anything asks for the director (ctest
// runs every test in a process of its own, so here nothing has asked yet).
TEST(SceneServicesStartupTest, NodesFindTheDirectorsServicesBeforeAnythingAsksForIt) {
    const SceneServices* services = SceneServices::getInstance();
    ASSERT_NE(services->getScheduler(), nullptr);
    ASSERT_NE(services->getActionManager(), nullptr);
    ASSERT_NE(services->getEventDispatcher(), nullptr);
    ASSERT_NE(services->getRenderer(), nullptr);
    {
        // The inner scope drops the test's references to the node and the layer before the
        // director is fetched.
        RefPtr<engine::Node> node = engine::Node::create();
        node->scheduleUpdate();
        EXPECT_TRUE(services->getScheduler()->isUpdateScheduled(node.get()));
        RefPtr<engine::LayerColor> layer = engine::LayerColor::create();
        EXPECT_EQ(layer->getContentSize(), services->getDesignSize());
    }
    // Must stay below the checks above: fetching the director earlier would defeat the test.
    Director* director = Director::getInstance();
    EXPECT_EQ(services->getScheduler(), director->getScheduler());
    EXPECT_EQ(services->getActionManager(), director->getActionManager());
    EXPECT_EQ(services->getEventDispatcher(), director->getEventDispatcher());
    EXPECT_EQ(services->getRenderer(), director->getRenderer());
    EXPECT_EQ(services->getDesignSize(), director->getWinSize());
    director->reset();
}

class SceneServicesTest : public enginetest::EngineTest {
protected:
    const SceneServices* services() const { return SceneServices::getInstance(); }
};

TEST_F(SceneServicesTest, FollowTheDirectorsRenderer) {
    EXPECT_EQ(services()->getRenderer(), director()->getNullRenderer());
    // Lives on the stack, so the director must let go of it before the test ends; the final reset
    // does that.
    engine::NullRenderer other;
    director()->setRenderer(&other);
    EXPECT_EQ(services()->getRenderer(), &other);
    // Null selects the director's built-in null renderer again.
    director()->setRenderer(nullptr);
    EXPECT_EQ(services()->getRenderer(), director()->getNullRenderer());
    director()->setRenderer(&other);
    director()->reset();
    EXPECT_EQ(services()->getRenderer(), director()->getNullRenderer());
}

TEST_F(SceneServicesTest, FollowTheDirectorsDesignSize) {
    EXPECT_EQ(services()->getDesignSize(), Size(1024, 768));
    director()->setFrameSize(Size(800, 600));
    EXPECT_EQ(services()->getDesignSize(), Size(800, 600));
    // The fixed-width policy widens the design height to the window's shape.
    director()->setDesignResolutionSize(400, 200, ResolutionPolicy::FIXED_WIDTH);
    // A design width of 400 on a window 800 wide is a scale of 2, so the height becomes 600 / 2 =
    // 300 in place of the 200 asked for.
    EXPECT_EQ(services()->getDesignSize(), Size(400, 300));
    EXPECT_EQ(engine::Scene::create()->getContentSize(), Size(400, 300));
    director()->reset();
    EXPECT_EQ(services()->getDesignSize(), Size(1024, 768));
    EXPECT_EQ(engine::LayerColor::create()->getContentSize(), Size(1024, 768));
}

}  // namespace
