/*
 * Runs NavigationManager against a live director to check how modal panels are tied to the root
 * layer of a scene. The fixture discards the scene of its base class and starts a CustomScene
 * through the manager, so each test begins with one root layer and no panel. Panels are probes
 * that count their live instances, which lets the tests check that dismissal and scene changes
 * release them. Scene changes need a director step before they show, and animations need the
 * virtual clock to run past their duration.
 */
#include "framework/ui/NavigationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/nodes/Layer.h"
#include "framework/ui/CustomScene.h"
#include "framework/ui/ModalPanelTestSupport.h"

namespace {

using framework::CustomScene;
using framework::ModalPanelContainer;
using framework::NavigationManager;
using uitest::ProbeContent;

// A manager of its own and a custom scene with a root layer, run through the manager as
// the first scene.
class NavigationManagerTest : public uitest::ModalPanelTest {
protected:
    void SetUp() override {
        ModalPanelTest::SetUp();
        director()->reset();  // no scene runs yet, as at start-up
        // The base fixture's scene no longer runs after the reset, so its pointer is cleared
        // rather than left for a test to use.
        scene = nullptr;
        rootLayer = engine::Layer::create();
        menuScene = CustomScene::create(rootLayer);
        navigation.navigateToScene(menuScene);
        // A step of zero seconds puts the requested scene in place without advancing any
        // animation.
        director()->step(0.0f);
    }

    NavigationManager navigation;
    engine::Layer* rootLayer = nullptr;
    CustomScene* menuScene = nullptr;
};

TEST_F(NavigationManagerTest, EachRootLayerHasItsOwnContainer) {
    ASSERT_EQ(director()->getRunningScene(), menuScene) << "the first scene runs directly";
    // A null layer stands for the root layer of the running scene, so this must be the same
    // container as the one asked for with rootLayer.
    ModalPanelContainer* container = navigation.getModalPanelContainer(nullptr);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container, navigation.getModalPanelContainer(rootLayer));
    EXPECT_EQ(container->getParentNode(), rootLayer);
    EXPECT_EQ(container->getContentNode(), nullptr);

    engine::Layer* otherLayer = engine::Layer::create();
    // Asking for a layer's container creates it on demand, even for a layer that belongs to no
    // running scene.
    ModalPanelContainer* other = navigation.getModalPanelContainer(otherLayer);
    EXPECT_NE(other, container);
    EXPECT_EQ(other->getParentNode(), otherLayer);
    navigation.destroyModalPanelContainer(otherLayer);
    // Asks with hasModalPanelContainer because fetching the container would create a new one.
    EXPECT_FALSE(navigation.hasModalPanelContainer(otherLayer));

    EXPECT_EQ(NavigationManager::getSceneRootLayer(menuScene), rootLayer);
    // A plain Scene has no root layer to report, and neither has a null scene.
    EXPECT_EQ(NavigationManager::getSceneRootLayer(engine::Scene::create()), nullptr);
    EXPECT_EQ(NavigationManager::getSceneRootLayer(nullptr), nullptr);
}

TEST_F(NavigationManagerTest, PushesPresentThenPopsUnwindAndDismiss) {
    ProbeContent* first = probe("A");
    ProbeContent* second = probe("B");
    navigation.pushModalPanel(first, false);
    ModalPanelContainer* container = navigation.getModalPanelContainer(rootLayer);
    EXPECT_EQ(container->getParent(), rootLayer);
    EXPECT_EQ(container->getContentNode(), first);

    navigation.pushModalPanel(second, false);
    EXPECT_EQ(container->getContentNode(), second);
    // The stack holds only the panels beneath the shown one: with "A" and "B" pushed, its size is
    // 1.
    EXPECT_EQ(container->getStackSize(false), 1u);

    EXPECT_TRUE(navigation.popModalPanel(false));
    EXPECT_EQ(container->getContentNode(), first);
    // With no panel left beneath "A", this pop dismisses the container itself, which then leaves
    // its parent.
    EXPECT_TRUE(navigation.popModalPanel(false));
    EXPECT_EQ(container->getParent(), nullptr);
    EXPECT_FALSE(navigation.popModalPanel(false)) << "nothing left to pop or dismiss";
}

TEST_F(NavigationManagerTest, ADismissedContainerDropsItsStackAndContent) {
    navigation.pushModalPanel(probe("A"), false);
    navigation.pushModalPanel(probe("B"), true);
    // One second outlasts the 0.5 s appearance of "B", so the dismissal does not start in the
    // middle of it. The 0.3 s after the dismissal likewise outlast the probe's 0.2 s
    // disappearance.
    run(1.0f);
    ModalPanelContainer* container = navigation.getModalPanelContainer(rootLayer);
    container->dismiss(true, true);
    run(0.3f);
    EXPECT_EQ(container->getParent(), nullptr);
    EXPECT_EQ(container->getContentNode(), nullptr);
    EXPECT_EQ(container->getStackSize(false), 0u);
    // The probes are autoreleased, so the pool must let go of them before the count can show a
    // leak.
    drainPool();
    EXPECT_EQ(ProbeContent::alive, 0) << "nothing keeps a dismissed panel";
}

TEST_F(NavigationManagerTest, ANextSceneCrossFadesAndTheOldContainerGoesWithItsScene) {
    navigation.pushModalPanel(probe("A"), false);
    ASSERT_TRUE(navigation.hasModalPanelContainer(rootLayer));

    CustomScene* nextScene = CustomScene::create(engine::Layer::create());
    navigation.navigateToScene(nextScene);
    director()->step(0.0f);
    EXPECT_NE(dynamic_cast<engine::TransitionCrossFade*>(director()->getRunningScene()), nullptr);
    // Long enough for the cross-fade to finish, after which the next scene itself is the running
    // one.
    run(0.6f);
    EXPECT_EQ(director()->getRunningScene(), nextScene);
    drainPool();

    EXPECT_FALSE(navigation.hasModalPanelContainer(rootLayer));
    EXPECT_EQ(ProbeContent::alive, 0);
}

TEST_F(NavigationManagerTest, WithoutARootLayerThereIsNoContainer) {
    director()->replaceScene(engine::Scene::create());
    director()->step(0.0f);
    EXPECT_EQ(navigation.getModalPanelContainer(nullptr), nullptr);
    // The refused panel is still a live probe. The base TearDown expects the count to reach zero,
    // so refusing it must not leak it.
    navigation.pushModalPanel(probe("A"), false);
    EXPECT_TRUE(logged("no root layer to show a panel on"));
    EXPECT_FALSE(navigation.popModalPanel(false));
}

}  // namespace
