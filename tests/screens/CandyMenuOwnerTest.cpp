/*
 * Drives CandyMenuOwner through a small menu with two buttons on a stepped clock. A tap or the
 * back key starts a candy animation, and its completion appends a name to a list the fixture owns,
 * so the list shows which actions really ran and in what order. Other tests call the animations
 * directly and compare the candy's final rotation and position with its start. A static count of
 * live menus shows whether an animation holds its menu while it runs and lets go of it afterwards.
 */
#include "screens/CandyMenuOwner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "engine/ui/Control.h"

namespace {

using crumbleton::CandyMenuOwner;
using engine::Control;

// A candy menu around a layer with two candy buttons; each button's handler taps its candy
// and, when the tap is over, records the action, as the game's menus do.
class TwoButtonMenu : public CandyMenuOwner {
public:
    static int alive;

    static TwoButtonMenu* create(std::vector<std::string>* performed) {
        auto* menu = new TwoButtonMenu(performed);
        // The layer has to be in place before the buttons are added, because addButton puts them
        // into getLayer().
        menu->init(engine::Layer::create());
        menu->first = menu->addButton("first", engine::Vec2(100.0f, 100.0f));
        menu->second = menu->addButton("second", engine::Vec2(400.0f, 100.0f));
        // The back key wobbles the first candy but records "back", so the list can tell it from a
        // tap on that candy. The lambda holds a plain pointer, so it doesn't itself keep the menu
        // alive.
        menu->backKey.add("two-buttons", menu->guardBackKeyHandler([menu] {
            menu->animateCandyTap(
                menu->first, [menu] { menu->performed->push_back("back"); }, 1.0f);
        }));
        menu->autorelease();
        return menu;
    }
    ~TwoButtonMenu() override { --alive; }

    Control* first = nullptr;
    Control* second = nullptr;
    // Belongs to the fixture and must outlive the menu, since a completion may write to it late.
    std::vector<std::string>* performed;
    framework::BackButtonRegistration backKey;

private:
    explicit TwoButtonMenu(std::vector<std::string>* log) : performed(log) { ++alive; }

    Control* addButton(const std::string& name, const engine::Vec2& at) {
        Control* button = Control::create();
        button->setContentSize(engine::Size(100.0f, 100.0f));
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setPosition(at);
        getLayer()->addChild(button);
        // The name is captured by value: the parameter refers to a temporary string made from the
        // literal in create, which is gone long before a tap arrives.
        button->addTargetWithActionForControlEvents(
            this, guardControlHandler([this, button, name](engine::Ref*, Control::EventType) {
                animateCandyTap(
                    button, [this, name] { performed->push_back(name); }, 1.0f);
            }),
            Control::EventType::TOUCH_UP_INSIDE);
        return button;
    }
};

int TwoButtonMenu::alive = 0;

class CandyMenuOwnerTest : public screenstest::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        TwoButtonMenu::alive = 0;
        menu = TwoButtonMenu::create(&performed);
        // The menu's buttons take touches only once its scene runs, so the scene is started and
        // stepped for one frame before a test begins.
        director()->runWithScene(menu->getScene());
        director()->step(kFrame);
    }
    void TearDown() override {
        // Drops the fixture's reference first; the scene may still hold the layer, so the count is
        // read after the base teardown.
        menu = nullptr;
        ScreensTest::TearDown();
        EXPECT_EQ(TwoButtonMenu::alive, 0) << "the menu leaked";
    }
    static void tap(int finger, const engine::Vec2& at) { screenstest::tapAt(finger, at); }

    engine::RefPtr<TwoButtonMenu> menu;
    std::vector<std::string> performed;
};

// Which animation, how strong, and which way the random draws turn it.
struct TapCase {
    const char* title;
    bool rotation;
    float factor;
    // Seeds the random draws, so each case turns the same way on each run.
    long seed;
};

void PrintTo(const TapCase& scenario, std::ostream* out) {
    *out << scenario.title;
}

class CandyTapTest : public CandyMenuOwnerTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(CandyTapTest, TheCandyEndsExactlyWhereItStarted) {
    engine::RefPtr<engine::Node> candy(menu->first);  // outlives the menu
    // The odd starting values matter: 7.3 has no exact binary form, so adding and taking away
    // relative steps could end slightly off.
    candy->setRotation(7.3f);
    candy->setPosition(101.7f, 99.1f);
    srand48(GetParam().seed);
    int done = 0;
    const auto completion = [&] { ++done; };
    if (GetParam().rotation) {
        menu->animateCandyTapRotation(candy.get(), completion, GetParam().factor);
    } else {
        menu->animateCandyTapJump(candy.get(), completion, GetParam().factor);
    }
    float furthestTurn = 0.0f;
    float furthestLift = 0.0f;
    menu = nullptr;  // the animation alone keeps the menu
    for (int frame = 0; frame < 60; ++frame) {
        director()->step(kFrame);
        furthestTurn = std::max(furthestTurn, std::abs(candy->getRotation() - 7.3f));
        furthestLift = std::max(furthestLift, candy->getPositionY() - 99.1f);
        // Partway through, with the test's own reference gone, the menu must still exist for its
        // completion to run.
        if (frame == 20) {
            EXPECT_EQ(TwoButtonMenu::alive, 1) << "the menu went during its animation";
        }
    }
    EXPECT_EQ(done, 1);
    // An exact comparison, not a near one: the animation has to end by restoring the start value.
    EXPECT_EQ(candy->getRotation(), 7.3f);
    EXPECT_EQ(candy->getPosition(), engine::Vec2(101.7f, 99.1f));
    if (GetParam().rotation) {
        // The peak is sampled once a frame and may miss the true top, hence the tolerance. At
        // factor 0.5 the turn must reach 5 degrees, give or take 0.5; the hop below must reach 15,
        // also give or take 0.5.
        EXPECT_NEAR(furthestTurn, 10.0f * GetParam().factor, 1.0f * GetParam().factor);
    } else {
        EXPECT_NEAR(furthestLift, 30.0f * GetParam().factor, 1.0f * GetParam().factor);
    }
    EXPECT_EQ(TwoButtonMenu::alive, 0) << "the animation kept the menu";
}

INSTANTIATE_TEST_SUITE_P(Taps, CandyTapTest,
                         ::testing::Values(TapCase{"turn, first draw", true, 1.0f, 1},
                                           TapCase{"turn, second draw", true, 1.0f, 2},
                                           TapCase{"half turn", true, 0.5f, 3},
                                           TapCase{"hop", false, 1.0f, 4},
                                           TapCase{"half hop", false, 0.5f, 5}));

// What the player does during the first candy's wobble.
struct RaceCase {
    const char* title;
    // A plain function pointer, so its lambdas can't capture the fixture and use the free helpers
    // of screenstest instead.
    void (*during)();
};

void PrintTo(const RaceCase& scenario, std::ostream* out) {
    *out << scenario.title;
}

class CandyActionRaceTest : public CandyMenuOwnerTest,
                            public ::testing::WithParamInterface<RaceCase> {};

TEST_P(CandyActionRaceTest, OneActionAtATime) {
    // This tap starts the wobble, and its action is recorded only when the wobble ends. The second
    // input arrives one frame later, while the first action is still pending.
    tap(1, engine::Vec2(100.0f, 100.0f));
    director()->step(kFrame);
    GetParam().during();
    run(1.5f);
    EXPECT_EQ(performed, (std::vector<std::string>{"first"})) << GetParam().title;

    // Once the action has run, the screen answers again.
    tap(1, engine::Vec2(400.0f, 100.0f));
    run(1.0f);
    EXPECT_EQ(performed, (std::vector<std::string>{"first", "second"}));
}

INSTANTIATE_TEST_SUITE_P(During, CandyActionRaceTest,
                         ::testing::Values(RaceCase{"a tap on the other button",
                                                    [] {
                                                        screenstest::tapAt(2, {400.0f, 100.0f});
                                                    }},
                                           RaceCase{"the back key",
                                                    [] { screenstest::pressBackKey(); }},
                                           RaceCase{"a tap on the same button", [] {
                                                        screenstest::tapAt(2, {100.0f, 100.0f});
                                                    }}));

TEST_F(CandyMenuOwnerTest, AFingerHeldOnAnotherButtonCannotStartASecondAction) {
    // Finger 2 goes down before the first tap and lifts during the wobble. Buttons act on the
    // lift, so refusing new touches at their start wouldn't be enough: the handler itself has to
    // refuse.
    director()->getEventDispatcher()->dispatchTouchBegan(2, {400.0f, 100.0f});
    tap(1, engine::Vec2(100.0f, 100.0f));
    director()->step(kFrame);
    director()->getEventDispatcher()->dispatchTouchEnded(2, {400.0f, 100.0f});
    run(1.5f);
    EXPECT_EQ(performed, (std::vector<std::string>{"first"}));
}

TEST_F(CandyMenuOwnerTest, ATapCutShortRestoresTheCandyAndPerformsNothing) {
    engine::RefPtr<engine::Node> candy(menu->first);
    candy->setRotation(3.0f);
    menu->animateCandyTapRotation(
        candy.get(), [&] { performed.push_back("done"); }, 1.0f);
    run(0.2f);
    ASSERT_NE(candy->getRotation(), 3.0f) << "the candy should be turning";
    // Gives up the test's reference, so the final count of zero shows that the interrupted
    // animation released the menu too.
    menu = nullptr;
    // The screen goes away mid-wobble: its layer is cleaned up with the scene.
    director()->replaceScene(engine::Scene::create());
    run(0.5f);
    // The candy was caught mid-turn, yet it must be back at 3 degrees although the completion
    // never ran.
    EXPECT_EQ(candy->getRotation(), 3.0f);
    EXPECT_TRUE(performed.empty());
    EXPECT_EQ(TwoButtonMenu::alive, 0) << "a cut-short tap kept its menu";
}

// A script of bottom-candy moves: 'h' hides, 's' shows, upper case animated; '~' lets 0.1 s
// pass (half a move), '.' lets a second pass.
struct BottomCase {
    const char* script;
    bool hiddenAtEnd;
};

void PrintTo(const BottomCase& scenario, std::ostream* out) {
    *out << '"' << scenario.script << '"';
}

class BottomCandysTest : public CandyMenuOwnerTest,
                         public ::testing::WithParamInterface<BottomCase> {};

TEST_P(BottomCandysTest, MovesGoToAbsolutePositions) {
    // Taken before the first move, since the expected end is measured from here and not from where
    // the candy happens to be.
    const engine::Vec2 home = menu->second->getPosition();
    const std::vector<engine::Node*> candies{menu->second};
    for (const char* step = GetParam().script; *step != '\0'; ++step) {
        switch (*step) {
            case 'h':
            case 'H':
                menu->hideBottomCandys(candies, *step == 'H');
                break;
            case 's':
            case 'S':
                menu->showBottomCandys(candies, *step == 'S');
                break;
            case '~':
                run(0.1f);
                break;
            default:
                run(1.0f);
        }
    }
    // Scripts such as "H~S" end with a move under way; this second lets it finish before the
    // position is read.
    run(1.0f);
    // Hidden means one offset below home, however often it was asked for. With relative moves
    // "hhs" would end one offset too low (down, down, up) and "ss" two offsets too high; both must
    // end at home.
    const float expectedY =
        home.y - (GetParam().hiddenAtEnd ? CandyMenuOwner::kBottomCandysOffset : 0.0f);
    EXPECT_EQ(menu->second->getPosition(), engine::Vec2(home.x, expectedY)) << GetParam().script;
}

INSTANTIATE_TEST_SUITE_P(Scripts, BottomCandysTest,
                         ::testing::Values(BottomCase{"h", true}, BottomCase{"H.", true},
                                           BottomCase{"H.S.H.S.", false}, BottomCase{"hhs", false},
                                           BottomCase{"H~S", false}, BottomCase{"H~S~H", true},
                                           BottomCase{"ss", false}));

}  // namespace
