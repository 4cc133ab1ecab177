/*
 * Checks how a menu owner, its layer and its scene hang together. The layer's entering and leaving
 * must reach the owner's hooks in order, and both the layer and a guarded handler must fall silent
 * once the owner is freed. The last part builds owners from layout files and shows that a layout
 * is refused when its root is not a layer.
 */
#include "screens/MenuOwner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"

#ifndef CRUMBLETON_SCREENS_TEST_LAYOUTS_DIR
#error "CRUMBLETON_SCREENS_TEST_LAYOUTS_DIR names the compiled test layouts"
#endif

namespace {

using crumbleton::MenuOwner;
using screenstest::ProbeMenu;

class MenuOwnerTest : public screenstest::ScreensTest {};

TEST_F(MenuOwnerTest, TheLayerLifeCycleReachesTheOwnerHooks) {
    std::vector<std::string> log;
    // The reference keeps the owner alive while its scene is replaced; a freed owner would not
    // hear the exit hooks.
    engine::RefPtr<ProbeMenu> menu(ProbeMenu::create("A", &log));
    ASSERT_NE(menu->getScene(), nullptr);
    EXPECT_EQ(menu->getLayer()->getParent(), menu->getScene());

    director()->runWithScene(menu->getScene());
    director()->step(kFrame);
    // The replacement happens in the next step, and that is when the two exit entries are written.
    director()->replaceScene(engine::Scene::create());
    director()->step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.enterDone", "A.exitStart", "A.exit"}));
}

TEST_F(MenuOwnerTest, AnOwnerGoneBeforeItsLayerStopsHearingIt) {
    std::vector<std::string> log;
    engine::RefPtr<engine::Layer> layer;
    int ran = 0;
    engine::Control::Handler guarded;
    {
        // A plain pointer, so the pool's reference is the last one and draining it frees the
        // owner. The layer lives on through `layer`.
        ProbeMenu* menu = ProbeMenu::create("A", &log);
        layer = menu->getLayer();
        guarded =
            menu->guardControlHandler([&ran](engine::Ref*, engine::Control::EventType) { ++ran; });
        guarded(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
        EXPECT_EQ(ran, 1);
        menu->holdInput();
        guarded(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
        EXPECT_EQ(ran, 1) << "held input runs nothing";
        // Released before the owner goes, so that the handler's silence further down comes from
        // the missing owner and not from held input.
        menu->releaseInput();
        drainPool();
    }
    ASSERT_EQ(ProbeMenu::alive, 0);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer.get());
    // Puts the surviving layer on the stage, which would call the enter hooks if it still pointed
    // to its owner.
    director()->runWithScene(scene);
    director()->step(kFrame);
    guarded(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_TRUE(log.empty()) << "the freed owner's hooks were called";
    EXPECT_EQ(ran, 1) << "a handler outlived its owner";
}

struct LayoutCase {
    const char* file;
    bool made;
};

class MenuOwnerLayoutTest : public MenuOwnerTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    void SetUp() override {
        MenuOwnerTest::SetUp();
        // Replaces the search paths, so the file names of the cases are looked up among the test
        // layouts.
        engine::FileUtils::getInstance()->setSearchPaths({CRUMBLETON_SCREENS_TEST_LAYOUTS_DIR});
    }
    void TearDown() override {
        // Drops the changed search paths together with the instance, so they do not reach later
        // tests.
        engine::FileUtils::destroyInstance();
        MenuOwnerTest::TearDown();
    }
};

TEST_P(MenuOwnerLayoutTest, OnlyALayerRootMakesAMenu) {
    MenuOwner* menu = MenuOwner::create(std::string(GetParam().file));
    ASSERT_EQ(menu != nullptr, GetParam().made) << GetParam().file;
    if (menu != nullptr) {
        ASSERT_NE(menu->getLayer(), nullptr);
        EXPECT_EQ(menu->getLayer()->getParent(), menu->getScene());
        EXPECT_EQ(menu->getLayer()->getChildrenCount(), 2u);
    }
}

// One layout with a layer as its root, one with another kind of root, and one file that does not
// exist; the last two must both give null.
INSTANTIATE_TEST_SUITE_P(Layouts, MenuOwnerLayoutTest,
                         ::testing::Values(LayoutCase{"popup_without_back.ccbi", true},
                                           LayoutCase{"node_root.ccbi", false},
                                           LayoutCase{"missing.ccbi", false}));

}  // namespace
