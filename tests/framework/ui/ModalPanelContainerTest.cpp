/*
 * Drives a modal panel container through presenting, pushing, popping and dismissing, both
 * animated and immediate, and checks the exact order of the hooks. Probe contents and the
 * container's own callbacks write to one shared log; takeLog hands over what has gathered since
 * the last call, so each expectation covers one stretch of time. Animated tests advance the clock
 * with run, and their durations are picked to stop between the end of the content's animation and
 * the end of the overlay's fade. Later tests cover interrupted animations, touch blocking, the
 * back key and scene changes.
 */
#include "framework/ui/ModalPanelContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/renderer/NullRenderer.h"
#include "framework/ui/ModalPanelTestSupport.h"

namespace {

using engine::RefPtr;
using framework::AppearenceReason;
using framework::ModalPanelContainer;
using uitest::ModalPanelTest;
using uitest::ProbeContent;
using Log = std::vector<std::string>;

// Adds a container factory to the shared panel fixture. The container's callbacks log bare words
// such as "presented", while the probes log their label and hook, so one list shows how the two
// interleave.
class ModalPanelContainerTest : public ModalPanelTest {
protected:
    // A container on the running scene showing `content`, recording its own callbacks.
    ModalPanelContainer* makeContainer(ProbeContent* content) {
        ModalPanelContainer* container = ModalPanelContainer::create(content, nullptr);
        container->setOnPresented([this](ModalPanelContainer*) { log.push_back("presented"); });
        container->setOnDismissed([this](ModalPanelContainer*) { log.push_back("dismissed"); });
        container->setOnEmptied([this](ModalPanelContainer*) { log.push_back("emptied"); });
        return container;
    }
};

TEST_F(ModalPanelContainerTest, AnimatedPresentationAndDismissalFadeTheOverlay) {
    RefPtr<ProbeContent> panel = probe("A");
    RefPtr<ModalPanelContainer> container = makeContainer(panel);
    // Presenting attaches the container to the running scene at once. An animated start leaves the
    // overlay fully transparent and has fired only the content's first hook.
    container->present(true);

    ASSERT_EQ(container->getParent(), scene);
    EXPECT_EQ(container->getLocalZOrder(), 6) << "one above the scene's top child";
    EXPECT_EQ(container->getContentSize().width, scene->getContentSize().width);
    EXPECT_EQ(panel->getPosition().x, scene->getContentSize().width / 2.0f);
    EXPECT_EQ(container->getOverlay()->getOpacity(), 0);
    EXPECT_EQ(takeLog(), Log{"A.beforePresent animated PRESENTATION"});

    // A third of a second completes the overlay's fade to 128 but not the content's appearance,
    // which needs part of the next 0.2 seconds.
    run(1.0f / 3.0f);
    EXPECT_EQ(container->getOverlay()->getOpacity(), 128);
    EXPECT_EQ(takeLog(), Log{"presented"}) << "the overlay ends before the content";
    run(0.2f);
    EXPECT_EQ(takeLog(), Log{"A.afterPresent animated PRESENTATION"});
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);

    // The second argument decides whether the content is dropped: with true the content node is
    // null once its closing animation ends, with false it stays for another presentation.
    container->dismiss(true, true);
    EXPECT_EQ(takeLog(), Log{"A.beforeDismiss animated PRESENTATION"});
    // Closing runs the other way round: the content is gone after 0.2 seconds, while the overlay
    // needs up to 0.05 more before the container leaves the scene and reports "dismissed".
    run(0.2f);
    EXPECT_EQ(takeLog(), Log{"A.afterDismiss animated PRESENTATION"});
    EXPECT_EQ(container->getContentNode(), nullptr);
    EXPECT_EQ(container->getParent(), scene) << "the overlay is still fading";
    run(0.05f);
    EXPECT_EQ(container->getParent(), nullptr);
    EXPECT_EQ(takeLog(), Log{"dismissed"});
    EXPECT_EQ(container->getOverlay()->getOpacity(), 128) << "ready for the next presentation";
    EXPECT_EQ(panel->getContainer(), nullptr);

    // Pending autoreleased references would inflate the counts, so the pool is drained before
    // checking that the test's own reference is the only one left.
    drainPool();
    EXPECT_EQ(panel->getReferenceCount(), 1u) << "only the test holds the content";
    EXPECT_EQ(container->getReferenceCount(), 1u) << "only the test holds the container";
}

TEST_F(ModalPanelContainerTest, ImmediatePresentationAndDismissalKeepTheContent) {
    RefPtr<ProbeContent> panel = probe("A");
    RefPtr<ModalPanelContainer> container = makeContainer(panel);
    container->present(false);
    EXPECT_EQ(takeLog(),
              (Log{"A.beforePresent PRESENTATION", "presented", "A.afterPresent PRESENTATION"}));
    EXPECT_EQ(container->getOverlay()->getOpacity(), 128);

    // Presenting a container that is already on screen is logged and ignored; no hook fires a
    // second time.
    container->present(false);
    EXPECT_TRUE(logged("present ignored, the container is on screen"));
    EXPECT_TRUE(takeLog().empty());

    container->dismiss(false, false);
    EXPECT_EQ(takeLog(),
              (Log{"A.beforeDismiss PRESENTATION", "A.afterDismiss PRESENTATION", "dismissed"}));
    EXPECT_EQ(container->getParent(), nullptr);
    EXPECT_EQ(container->getContentNode(), panel.get()) << "kept for the next presentation";

    container->dismiss(false, false);
    EXPECT_TRUE(takeLog().empty()) << "nothing to dismiss off screen";
}

TEST_F(ModalPanelContainerTest, PushAndPopReportTheirReasonsInOrder) {
    RefPtr<ProbeContent> first = probe("A");
    RefPtr<ProbeContent> second = probe("B");
    RefPtr<ModalPanelContainer> container = makeContainer(first);
    container->present(true);
    // Stops while A is still appearing, so the push below has a running animation to interrupt.
    run(0.1f);
    takeLog();

    // The push breaks A's running appearance, whose completion still reports.
    container->pushContentNode(second, true);
    EXPECT_EQ(takeLog(),
              (Log{"A.afterPresent animated PRESENTATION", "A.beforeDismiss animated PUSH"}));
    EXPECT_EQ(container->getContentNode(), first.get()) << "A leaves first";
    // Covers A's closing animation, after which B takes its place. The overlay's fade was not
    // restarted by the push: 0.1 + 0.2 = 0.3 seconds is still short of a third of a second, so
    // "presented" turns up only in the next stretch.
    run(0.2f);
    EXPECT_EQ(takeLog(), (Log{"A.afterDismiss animated PUSH", "B.beforePresent animated PUSH"}));
    EXPECT_EQ(container->getContentNode(), second.get());
    EXPECT_EQ(first->getParent(), nullptr);
    // Without the current content the stack holds just A; counting the current content adds B,
    // which makes 2.
    EXPECT_EQ(container->getStackSize(false), 1u);
    EXPECT_EQ(container->getStackSize(true), 2u);
    run(0.5f);
    EXPECT_EQ(takeLog(), (Log{"presented", "B.afterPresent animated PUSH"}));

    // Without animation the two contents overlap: A's first hook fires before B's last one. In the
    // animated push above, the leaving content finished first. "emptied" comes last, because A was
    // the only stacked entry.
    EXPECT_TRUE(container->popContentNode(false));
    EXPECT_EQ(takeLog(), (Log{"B.beforeDismiss POP", "A.beforePresent POP", "B.afterDismiss POP",
                              "A.afterPresent POP", "emptied"}));
    EXPECT_EQ(container->getContentNode(), first.get());
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f) << "shown without animation at its full size";
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_FALSE(container->popContentNode(false));
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(ModalPanelContainerTest, PopsToALevelDroppingTheEntriesAbove) {
    std::vector<RefPtr<ProbeContent>> panels;
    for (const char* label : {"0", "1", "2", "3", "4", "5"}) {
        panels.emplace_back(probe(label));
    }
    RefPtr<ModalPanelContainer> container = makeContainer(panels[0]);
    container->present(false);
    // Pushes five panels over panel 0, so panels 0 to 4 are stacked and panel 5 is current, giving
    // a stack size of 5.
    for (std::size_t i = 1; i < panels.size(); ++i) {
        container->pushContentNode(panels[i], false);
    }
    ASSERT_EQ(container->getStackSize(false), 5u);
    takeLog();

    // Levels count from 0 at the bottom of the stack, so 5 is out of range for five entries and
    // changes nothing. Level 2 brings back panel 2 and leaves panels 0 and 1 below it, hence the
    // size of 2; panels 3 and 4 are discarded.
    EXPECT_FALSE(container->popToLevel(5, false));
    EXPECT_TRUE(container->popToLevel(2, false));
    EXPECT_EQ(container->getContentNode(), panels[2].get());
    EXPECT_EQ(container->getStackSize(false), 2u);
    const Log popped = takeLog();
    EXPECT_EQ(popped, (Log{"5.beforeDismiss POP", "2.beforePresent POP", "5.afterDismiss POP",
                           "2.afterPresent POP"}))
        << "the dropped entries get no hooks, and the stack is not empty yet";

    EXPECT_FALSE(container->popToContentNode(panels[4], false)) << "no longer stacked";
    EXPECT_TRUE(container->popToContentNode(panels[1], false));
    EXPECT_EQ(container->getContentNode(), panels[1].get());
    // Returning from panel 1 to panel 0 takes the last stacked entry, which is why "emptied"
    // appears here and not after the earlier pops.
    EXPECT_TRUE(container->popToRoot(false));
    EXPECT_EQ(container->getContentNode(), panels[0].get());
    EXPECT_EQ(takeLog().back(), "emptied");

    EXPECT_TRUE(container->popOrDismiss(false)) << "nothing to pop: dismisses";
    EXPECT_EQ(container->getParent(), nullptr);
    EXPECT_EQ(container->getContentNode(), nullptr) << "dismissed with its content cleared";
    EXPECT_FALSE(container->popOrDismiss(false)) << "off screen";
}

// The container's own owner clears it after each dismissal, like the menu controller does;
// a panel pushed while the overlay fades out must survive that.
TEST_F(ModalPanelContainerTest, PushingDuringADismissalCancelsIt) {
    RefPtr<ProbeContent> first = probe("A");
    RefPtr<ProbeContent> second = probe("B");
    RefPtr<ModalPanelContainer> container = makeContainer(first);
    // Replaces the recording callback with one that also clears the container. If the interrupted
    // dismissal still reported, B would be wiped out along with it.
    container->setOnDismissed([this](ModalPanelContainer* dismissed) {
        log.push_back("dismissed");
        dismissed->popToRoot(false);
        dismissed->setContentNode(nullptr);
    });
    container->present(false);
    container->dismiss(true, true);
    // Halfway through A's 0.2 second closing animation, so both the content and the overlay are
    // still moving.
    run(0.1f);
    takeLog();

    // The push ends A's closing at once, which fires its remaining hook, and B starts without
    // waiting. A was being dismissed with its content cleared, so it does not go on the stack for
    // a later pop.
    container->pushContentNode(second, true);
    EXPECT_EQ(takeLog(),
              (Log{"A.afterDismiss animated PRESENTATION", "B.beforePresent animated PUSH"}));
    EXPECT_FALSE(container->isDismissing());
    EXPECT_EQ(container->getStackSize(false), 0u) << "the content being cleared is not stacked";
    run(1.0f);
    // Neither "dismissed" nor a second "presented" is logged: the interrupted dismissal is
    // dropped, and the overlay just returns to its full opacity.
    EXPECT_EQ(takeLog(), Log{"B.afterPresent animated PUSH"});
    EXPECT_EQ(container->getParent(), scene);
    EXPECT_EQ(container->getContentNode(), second.get());
    EXPECT_EQ(container->getOverlay()->getOpacity(), 128) << "the overlay faded back";

    container->dismiss(true, true);
    container->dismiss(true, true);  // a second back press while closing changes nothing
    run(0.3f);
    EXPECT_EQ(takeLog(), (Log{"B.beforeDismiss animated PRESENTATION",
                              "B.afterDismiss animated PRESENTATION", "dismissed"}));
    EXPECT_EQ(container->getParent(), nullptr);
}

TEST_F(ModalPanelContainerTest, PresentingDuringADismissalBringsTheContentBack) {
    RefPtr<ProbeContent> panel = probe("A");
    RefPtr<ModalPanelContainer> container = makeContainer(panel);
    container->present(false);
    // The content is kept this time, so the interrupted dismissal still has A to show again.
    container->dismiss(true, false);
    run(0.1f);
    takeLog();
    container->present(true);
    run(1.0f);
    // Unlike a push during a dismissal, an explicit present counts as a new presentation and logs
    // "presented" again. A's cut-off closing still fires its last hook before the new appearance
    // begins.
    EXPECT_EQ(takeLog(),
              (Log{"A.afterDismiss animated PRESENTATION", "A.beforePresent animated PRESENTATION",
                   "presented", "A.afterPresent animated PRESENTATION"}));
    EXPECT_EQ(container->getParent(), scene);
    EXPECT_EQ(container->getOverlay()->getOpacity(), 128);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
}

TEST_F(ModalPanelContainerTest, TheOverlayCoversTheSceneAndSwallowsTouches) {
    int touchesBelow = 0;
    // This listener sits on the background node under the container and counts the touches that
    // get past the overlay.
    auto* below = engine::EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&touchesBelow](engine::Touch*, engine::Event*) {
        ++touchesBelow;
        return true;
    };
    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(below, background);
    auto tap = [dispatcher] {
        dispatcher->dispatchTouchBegan(0, engine::Vec2(10.0f, 10.0f));
        dispatcher->dispatchTouchEnded(0, engine::Vec2(10.0f, 10.0f));
    };

    RefPtr<ProbeContent> panel = probe("A");
    // With a custom overlay switched on, the panel's own colour and opacity replace the
    // container's defaults.
    panel->setCustomOverlay(true);
    panel->setOverlayColor(engine::Color3B(200, 10, 20));
    panel->setOverlayOpacity(90);
    RefPtr<ModalPanelContainer> container = makeContainer(panel);
    container->present(false);
    // Draws one frame. The single recorded draw must then be the overlay itself, a solid rectangle
    // as large as the scene.
    director()->step(1.0f / 60.0f);

    const auto& draws = director()->getNullRenderer()->getDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, engine::NullRenderer::Kind::SOLID_RECT);
    EXPECT_EQ(draws[0].bounds.size.width, scene->getContentSize().width);
    EXPECT_EQ(draws[0].bounds.size.height, scene->getContentSize().height);
    EXPECT_EQ(draws[0].color, engine::Color3B(200, 10, 20));
    EXPECT_EQ(draws[0].opacity, 90);

    tap();
    EXPECT_EQ(touchesBelow, 0);
    // The same tap now reaches the background, which shows that the overlay, and not the
    // listener's setup, was what stopped the first one.
    container->dismiss(false, true);
    tap();
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(ModalPanelContainerTest, DefaultOverlayLookAppliesToContentsWithoutTheirOwn) {
    RefPtr<ProbeContent> panel = probe("A");
    RefPtr<ModalPanelContainer> container = makeContainer(panel);
    container->setDefaultOverlayColor(engine::Color3B(0, 0, 255));
    container->setDefaultOverlayOpacity(40);
    // Changed defaults show on the overlay straight away, before any presentation.
    EXPECT_EQ(container->getOverlay()->getColor(), engine::Color3B(0, 0, 255));
    EXPECT_EQ(container->getOverlay()->getOpacity(), 40);

    auto texture = RefPtr<engine::Texture2D>(engine::Texture2D::create("dots", {64, 32}));
    // An image overlay is stretched to cover the scene, each axis on its own: a scene 640 units
    // wide would need a horizontal scale of 640 / 64 = 10.
    container->setDefaultOverlaySpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, 64, 32)));
    container->present(false);
    EXPECT_FLOAT_EQ(container->getOverlay()->getScaleX(), scene->getContentSize().width / 64.0f);
    EXPECT_FLOAT_EQ(container->getOverlay()->getScaleY(), scene->getContentSize().height / 32.0f);
    container->dismiss(false, true);
}

// Panels that take the back key hold it while they are on top, and give it up as soon as
// they start to leave: a second press during the closing animation reaches the screen below.
TEST_F(ModalPanelContainerTest, APanelHoldsTheBackKeyWhileOnTop) {
    framework::BackButtonRegistration screen;
    // Added before the panels and without naming a manager, so it stands below their entries and
    // answers only when no panel holds the key.
    screen.add("main", [this] { log.push_back("main back"); });
    RefPtr<ProbeContent> first = probe("A");
    RefPtr<ProbeContent> second = probe("B");
    first->setBackButtonName("panel_a");
    second->setBackButtonName("panel_b");
    RefPtr<ModalPanelContainer> container = makeContainer(first);
    container->present(false);
    container->pushContentNode(second, false);
    takeLog();
    auto back = [] {
        director()->getEventDispatcher()->dispatchKeyReleased(engine::KeyCode::KEY_BACK);
    };

    back();
    // Long enough for B's 0.2 second closing animation, so A is the current content again when it
    // is checked.
    run(0.3f);
    EXPECT_EQ(container->getContentNode(), first.get()) << "B's back key popped it";
    back();
    EXPECT_TRUE(container->isDismissing()) << "A's back key dismisses the container";
    takeLog();
    // Pressed again with no time passed, while the container is still on the scene but closing. A
    // must have given up its entry already, or the screen's handler would not run.
    back();
    EXPECT_EQ(takeLog(), Log{"main back"});
    run(0.3f);
    EXPECT_EQ(container->getParent(), nullptr);
}

// Nothing but the scene holds the panel: when the scene goes away in the middle of an
// animated push, the contents and the container go with it.
TEST_F(ModalPanelContainerTest, ASceneLeavingDuringAnAnimationTakesThePanelsAlong) {
    ModalPanelContainer* container = makeContainer(probe("A"));
    container->present(true);
    container->pushContentNode(probe("B"), true);
    run(0.1f);
    // Makes sure both contents exist in the middle of the push; otherwise the final count of zero
    // would prove little.
    ASSERT_EQ(ProbeContent::alive, 2);

    director()->replaceScene(engine::Scene::create());
    run(0.1f);
    // The scene change alone may leave autoreleased references pending, so the count is read after
    // a drain.
    drainPool();
    EXPECT_EQ(ProbeContent::alive, 0);
}

// A container kept by its owner (as the menu controller keeps its one) whose scene is
// replaced while it fades out works normally on the next scene.
TEST_F(ModalPanelContainerTest, ADismissalCutShortByASceneChangeDoesNotLinger) {
    RefPtr<ModalPanelContainer> container = makeContainer(probe("A"));
    container->present(false);
    container->dismiss(true, true);
    // Leaves the scene 0.1 seconds into a fade that takes up to 0.25, so the dismissal cannot
    // finish in the normal way.
    run(0.1f);
    director()->replaceScene(engine::Scene::create());
    run(0.1f);
    drainPool();
    ASSERT_EQ(container->getParent(), nullptr) << "left with its scene";

    // Presents on the new scene, with no dismissing state carried over from the old one. The
    // animated dismissal that follows must also run to its end, and 0.3 seconds covers its full
    // length.
    container->present(false);
    EXPECT_EQ(container->getParent(), director()->getRunningScene());
    container->dismiss(true, true);
    run(0.3f);
    EXPECT_EQ(container->getParent(), nullptr);
}

}  // namespace
