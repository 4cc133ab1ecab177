// The layout loader of ScrollNode reads its class name and its properties.
#include <gtest/gtest.h>

#include "ScreensTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "screens/ScrollNode.h"
#include "screens/ScrollNodeLoader.h"

#ifndef CRUMBLETON_SCREENS_TEST_LAYOUTS_DIR
#error "CRUMBLETON_SCREENS_TEST_LAYOUTS_DIR names the compiled test layouts"
#endif

namespace {

using crumbleton::ScrollNode;

// Registers the loader under its class name before each test and takes it away afterwards, so that
// the reader can turn that name in a layout into a ScrollNode.
class ScrollNodeLoaderTest : public screenstest::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({CRUMBLETON_SCREENS_TEST_LAYOUTS_DIR});
        engine::NodeLoaderLibrary::getInstance()->registerNodeLoader(
            crumbleton::ScrollNodeLoader::kClassName, crumbleton::ScrollNodeLoader::create());
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp. The library and the file utilities are shared by
        // the process, so a later test would otherwise find this loader and this search path.
        engine::NodeLoaderLibrary::getInstance()->unregisterNodeLoader(
            crumbleton::ScrollNodeLoader::kClassName);
        engine::FileUtils::destroyInstance();
        ScreensTest::TearDown();
    }
};

TEST_F(ScrollNodeLoaderTest, ReadsTheScrollNodeAndItsProperties) {
    engine::LayoutReader reader;
    const engine::RefPtr<engine::Node> root = reader.readNodeGraphFromFile("scroll_node.ccbi");
    ASSERT_NE(root.get(), nullptr);

    // The cast is the proof that the loader was used: a plain node made under this name would come
    // back as null.
    auto* carousel = dynamic_cast<ScrollNode*>(root->getChildByName("carousel"));
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->getPosition(), engine::Vec2(40.0f, 60.0f));
    EXPECT_EQ(carousel->getContentSize(), engine::Size(400.0f, 200.0f));
    // The clipping region and the page frame are in the node's own coordinates, so they start at
    // (0, 0) and not at its position (40, 60).
    EXPECT_EQ(carousel->getClippingRegion(), engine::Rect(0.0f, 0.0f, 400.0f, 200.0f));
    EXPECT_TRUE(carousel->getPaging());
    EXPECT_FALSE(carousel->getBounces());
    EXPECT_EQ(carousel->getPageFrame(), engine::Rect(0.0f, 0.0f, 400.0f, 200.0f));
    EXPECT_EQ(carousel->getDecelerationRate(), 0.25f);

    // A rate past 1 would speed flings up: it is refused and the default kept.
    auto* defaults = dynamic_cast<ScrollNode*>(root->getChildByName("defaults"));
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->getDecelerationRate(), 0.1f);
    EXPECT_TRUE(defaults->getBounces());
    EXPECT_FALSE(defaults->getPaging());
}

// The finger goes down at (240, 160), the centre of a 400 x 200 carousel at (40, 60). It moves 20
// points left in 1/64 s, which is 1280 points per second and counts as a fling, so paging goes on
// to offset 400 although 20 points are far less than half a page.
TEST_F(ScrollNodeLoaderTest, LoadedCarouselTakesTouchesInTheScene) {
    engine::LayoutReader reader;
    engine::Node* root = reader.readNodeGraphFromFile("scroll_node.ccbi");
    ASSERT_NE(root, nullptr);
    auto* carousel = static_cast<ScrollNode*>(root->getChildByName("carousel"));
    // Three pages of 400 points: content no wider than the view would leave no second page to go
    // to.
    carousel->setContentNodeSize(engine::Size(1200.0f, 200.0f));
    auto* scene = engine::Scene::create();
    scene->addChild(root);
    director()->runWithScene(scene);
    director()->step(0.0f);

    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(1, {240.0f, 160.0f});
    director()->step(1.0f / 64.0f);
    dispatcher->dispatchTouchMoved(1, {220.0f, 160.0f});
    dispatcher->dispatchTouchEnded(1, {220.0f, 160.0f});
    director()->step(0.5f);
    EXPECT_EQ(carousel->getContentOffset(), engine::Vec2(400.0f, 0.0f));
}

}  // namespace
