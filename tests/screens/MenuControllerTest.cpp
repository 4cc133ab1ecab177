/*
 * Checks in what order a menu controller switches scenes and frees menus, using probe menus that
 * write their life-cycle steps to a shared log and count how many are alive. The fixture has a
 * controller of its own with menu A already running, and an emptied log, so a test sees just what
 * its own requests cause. A request takes effect when the director steps, and one that comes
 * during a switch waits in a single place, where a newer request replaces it. The tests read the
 * outcome from the running scene, the log and the count of living menus.
 */
#include "screens/MenuController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "engine/director/TransitionScene.h"
#include "engine/nodes/Scene.h"
#include "framework/ui/ModalPanelContent.h"
#include "screens/TransitionEatConstants.h"

namespace {

using crumbleton::MenuController;
using screenstest::ProbeMenu;

// Long enough for one animated switch (the eat transition's bites) to end.
constexpr float kSwitchTime = crumbleton::kEatTransitionLength + 0.1f;

// A controller of its own showing menu A as the first screen.
class MenuControllerTest : public screenstest::ScreensTest {
protected:
    // One step is needed for A to become the running scene. The log is cleared after it, so A's
    // entrance does not show up in the tests.
    void SetUp() override {
        ScreensTest::SetUp();
        controller = std::make_unique<MenuController>();
        a = ProbeMenu::create("A", &log);
        controller->showMenu(a, true);
        director()->step(kFrame);
        log.clear();
    }
    // The controller lets go of its menus before the base fixture takes its own parts down.
    void TearDown() override {
        controller.reset();
        ScreensTest::TearDown();
    }
    // Steps `seconds` and records the menus that each transition running meanwhile leads to,
    // failing when one starts while another runs.
    void runAndWatchTransitions(float seconds) {
        // The small margin keeps float rounding from adding a frame. With 0 seconds the loop does
        // not run at all, which the same-frame cases depend on.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
            director()->step(kFrame);
            auto* running = dynamic_cast<engine::TransitionScene*>(director()->getRunningScene());
            // A transition runs for many frames, so it is recorded just in the first frame in
            // which it is seen.
            if (running != nullptr && running != last) {
                EXPECT_TRUE(last == nullptr || last->isFinished())
                    << "a transition started while another ran";
                transitionsTo.push_back(running->getInScene());
            }
            // Kept in the fixture, not in the function, so a transition still running when a
            // second call starts is not recorded twice.
            last = running;
        }
    }

    std::unique_ptr<MenuController> controller;
    std::vector<std::string> log;
    std::vector<engine::Scene*> transitionsTo;
    engine::TransitionScene* last = nullptr;  ///< the transition seen in the last frame
    // Not owned by the fixture: the controller's hold keeps A alive, and after a switch away from
    // it this pointer must not be used.
    ProbeMenu* a = nullptr;
};

TEST_F(MenuControllerTest, TheFirstMenuRunsWithoutATransition) {
    EXPECT_EQ(director()->getRunningScene(), a->getScene()) << "animated, yet no transition";
    EXPECT_EQ(controller->getCurrentMenu(), a);
    controller->showMenu(a, true);
    director()->step(kFrame);
    EXPECT_EQ(director()->getRunningScene(), a->getScene()) << "showing the running menu";
    // The log was emptied in SetUp, so no entry means that A was neither left nor entered again.
    EXPECT_TRUE(log.empty());
}

TEST_F(MenuControllerTest, TheOutgoingMenuLivesUntilItsLayerLeftTheStage) {
    ProbeMenu* b = ProbeMenu::create("B", &log);
    controller->showMenu(b, true);
    // No frame has been stepped yet: saving the old menu and restoring the new one happen inside
    // showMenu().
    EXPECT_EQ(log, (std::vector<std::string>{"A.save", "B.restore"}));
    run(0.25f);
    ASSERT_NE(dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()), nullptr);
    // Both menus must live while the transition runs, since A's layer is still on the stage.
    EXPECT_EQ(ProbeMenu::alive, 2) << "A went before its layer left the stage";
    run(kSwitchTime);
    EXPECT_EQ(director()->getRunningScene(), b->getScene());
    EXPECT_EQ(ProbeMenu::alive, 1) << "A outlived its layer's exit";
    EXPECT_EQ(controller->getCurrentMenu(), b);
    EXPECT_NE(std::find(log.begin(), log.end(), "A.exit"), log.end()) << "A's exit hook";
}

// When the second request comes: in the same frame as the first (before its switch began),
// or half way through the first transition.
struct SwitchCase {
    const char* title;
    float secondsBetween;
    bool animated;
};

// Lets the test library print a case by its title. It is found through the namespace of
// SwitchCase, so the two must stay together.
void PrintTo(const SwitchCase& scenario, std::ostream* out) {
    *out << scenario.title;
}

class MenuControllerRaceTest : public MenuControllerTest,
                               public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MenuControllerRaceTest, ASwitchDuringASwitchRunsAfterIt) {
    ProbeMenu* b = ProbeMenu::create("B", &log);
    // Taken now because B cannot be asked later; afterwards it serves as an address to compare and
    // is not followed.
    engine::Scene* bScene = b->getScene();  // B is freed by the end
    controller->showMenu(b, GetParam().animated);
    runAndWatchTransitions(GetParam().secondsBetween);
    ProbeMenu* c = ProbeMenu::create("C", &log);
    controller->showMenu(c, GetParam().animated);
    // Room for two full switches, because the one to C starts when the one to B has ended.
    runAndWatchTransitions(2.0f * kSwitchTime);

    EXPECT_EQ(director()->getRunningScene(), c->getScene());
    EXPECT_EQ(controller->getCurrentMenu(), c);
    EXPECT_EQ(ProbeMenu::alive, 1) << "a menu switched away from was never freed";
    if (GetParam().animated) {
        // Each scene appears once and in the order of the requests. Switches without animation run
        // no transition, so there is no list to compare for them.
        EXPECT_EQ(transitionsTo, (std::vector<engine::Scene*>{bScene, c->getScene()}));
    }
    // B was shown whole before it went: no screen is left half entered.
    const auto at = [&](const char* entry) {
        // Gives an entry's position in the log, or the log's size when it is missing.
        return std::find(log.begin(), log.end(), entry) - log.begin();
    };
    EXPECT_LT(at("B.enterDone"), at("B.exitStart"));
    // A position below the log's size shows that the entry exists, so B really left the stage.
    EXPECT_LT(at("B.exit"), static_cast<long>(log.size()));
}

// The titles may contain spaces, because they are printed with a case and are not part of a test's
// name.
INSTANTIATE_TEST_SUITE_P(Requests, MenuControllerRaceTest,
                         ::testing::Values(SwitchCase{"in the same frame, animated", 0.0f, true},
                                           SwitchCase{"during the transition", 0.25f, true},
                                           SwitchCase{"in the same frame, not animated", 0.0f,
                                                      false}));

TEST_F(MenuControllerTest, OnlyTheNewestQueuedMenuIsShown) {
    ProbeMenu* b = ProbeMenu::create("B", &log);
    controller->showMenu(b, true);
    // C takes the waiting place while the switch to B is under way, and D then pushes it out. With
    // D alone alive at the end, C was freed without having been shown.
    controller->showMenu(ProbeMenu::create("C", &log), true);
    ProbeMenu* d = ProbeMenu::create("D", &log);
    controller->showMenu(d, true);
    run(2.0f * kSwitchTime);
    EXPECT_EQ(director()->getRunningScene(), d->getScene());
    EXPECT_EQ(ProbeMenu::alive, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "C.enter"), 0) << "C was replaced in the queue";
}

TEST_F(MenuControllerTest, BackKeysDuringASwitchPerformOneSwitch) {
    int switches = 0;
    a->listenToBackKey([&] {
        ++switches;
        controller->showMenu(ProbeMenu::create("B", &log), false);
    });
    // Two presses in one frame: the second comes before the switch has taken effect.
    pressBack();
    // A is still the running scene at this point, so its listener could run again; the count of
    // one shows that the press was held back.
    pressBack();
    director()->step(kFrame);
    run(0.5f);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(ProbeMenu::alive, 1);

    // An animated switch: presses during the transition reach no screen.
    ProbeMenu* c = ProbeMenu::create("C", &log);
    int cBacks = 0;
    c->listenToBackKey([&] { ++cBacks; });
    controller->showMenu(c, true);
    // This step starts the transition, so the next press falls inside it.
    director()->step(kFrame);
    pressBack();
    run(kSwitchTime);
    EXPECT_EQ(cBacks, 0) << "a press during the transition came through";
    // The press is delivered within the call, so the count can be read without stepping a frame.
    pressBack();
    EXPECT_EQ(cBacks, 1) << "the new screen's back key after the transition";
    EXPECT_EQ(ProbeMenu::alive, 1);
}

TEST_F(MenuControllerTest, ShowCurrentMenuBringsItsSceneBack) {
    // Replaces the scene behind the controller's back: A stays its current menu and stays alive,
    // though it is off the stage.
    director()->replaceScene(engine::Scene::create());
    director()->step(kFrame);
    ASSERT_NE(director()->getRunningScene(), a->getScene());
    controller->showCurrentMenu(true);
    run(kSwitchTime);
    EXPECT_EQ(director()->getRunningScene(), a->getScene());
    EXPECT_EQ(ProbeMenu::alive, 1);
}

TEST_F(MenuControllerTest, PanelsStackOnTheContainerAndItEmptiesWhenDismissed) {
    framework::ModalPanelContainer* container = controller->getModalPanelContainer();
    auto* first = framework::ModalPanelContent::create();
    auto* second = framework::ModalPanelContent::create();
    controller->pushModalPanel(first, false);
    EXPECT_EQ(container->getParent(), a->getScene()) << "presented over the running scene";
    EXPECT_EQ(container->getContentNode(), first);
    controller->pushModalPanel(second, false);
    EXPECT_EQ(container->getContentNode(), second);
    // Two panels were pushed, yet the size is 1: the panel on show is not counted, just the one
    // beneath it.
    EXPECT_EQ(container->getStackSize(false), 1u);
    controller->popModalPanel(false);
    EXPECT_EQ(container->getContentNode(), first);
    // The last pop is animated, so the container leaves the scene some time later, which is why a
    // run comes before the checks.
    controller->popModalPanel(true);
    run(1.0f);
    EXPECT_EQ(container->getParent(), nullptr);
    EXPECT_EQ(container->getContentNode(), nullptr) << "the dismissed container keeps its panel";
    EXPECT_EQ(container->getStackSize(false), 0u);
}

}  // namespace
