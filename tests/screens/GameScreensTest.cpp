/*
 * Checks that GameScreens builds each screen with the factory registered for its role and puts the
 * result on the stage. The factories make ProbeMenu objects that write to one shared log, and the
 * tests read its last "enter" entry to learn which menu is showing. The factories are set through
 * static calls and so outlast a single test, which is why SetUp registers them and TearDown
 * replaces them.
 */
#include "screens/GameScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "board/GameField.h"
#include "screens/MenuController.h"

namespace {

using crumbleton::GameScreens;
using screenstest::ProbeMenu;

// Fake screens that record what they were built for; the factories are removed afterwards.
class GameScreensTest : public screenstest::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        GameScreens::setFactories({
            [this] { return ProbeMenu::create("main", &log); },
            [this] { return ProbeMenu::create("new game", &log); },
            [this](crumbleton::GameField* field) {
                fieldsBuilt.push_back(field);
                return ProbeMenu::create("game", &log);
            },
        });
    }
    void TearDown() override {
        // The registered lambdas capture this fixture, so they have to go before it is destroyed.
        GameScreens::setFactories({});
        crumbleton::MenuController::destroyInstance();
        ScreensTest::TearDown();
    }
    // The label of the menu that entered the stage last.
    std::string currentLabel() {
        director()->step(kFrame);
        // Searching from the end finds the latest entrance. The entry must end in ".enter": in
        // "main.enter" the dot is at 4 and 4 + 6 equals the length of 10, so "main" is returned.
        for (auto entry = log.rbegin(); entry != log.rend(); ++entry) {
            if (const auto dot = entry->rfind(".enter"); dot != std::string::npos &&
                                                         dot + 6 == entry->size()) {
                return entry->substr(0, dot);
            }
        }
        return {};
    }

    std::vector<std::string> log;
    std::vector<crumbleton::GameField*> fieldsBuilt;
};

TEST_F(GameScreensTest, EachRoleShowsTheScreenItsFactoryBuilds) {
    ASSERT_TRUE(GameScreens::showMainMenu(false));
    EXPECT_EQ(currentLabel(), "main");
    ASSERT_TRUE(GameScreens::showNewGameMenu(false));
    EXPECT_EQ(currentLabel(), "new game");
    engine::RefPtr<crumbleton::GameField> field = crumbleton::GameField::create();
    ASSERT_TRUE(GameScreens::showGameScreen(field.get(), false));
    EXPECT_EQ(currentLabel(), "game");
    EXPECT_EQ(fieldsBuilt, std::vector<crumbleton::GameField*>{field.get()});
}

TEST_F(GameScreensTest, AScreenThatCannotBeBuiltIsNotShown) {
    ASSERT_TRUE(GameScreens::showMainMenu(false));
    // Covers two failures at once: a main menu factory that returns null, and empty factories for
    // the other two roles. The menu shown before must stay on stage.
    GameScreens::setFactories({[] { return static_cast<crumbleton::MenuOwner*>(nullptr); }, {},
                               {}});
    EXPECT_FALSE(GameScreens::showMainMenu(false));
    EXPECT_FALSE(GameScreens::showNewGameMenu(false));
    EXPECT_FALSE(GameScreens::showGameScreen(nullptr, false));
    EXPECT_EQ(currentLabel(), "main");
}

TEST_F(GameScreensTest, NoGameScreenIsBuiltWithoutAField) {
    EXPECT_FALSE(GameScreens::showGameScreen(nullptr, false));
    EXPECT_TRUE(fieldsBuilt.empty());
}

}  // namespace
