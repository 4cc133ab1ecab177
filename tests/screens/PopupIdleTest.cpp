// A popup that has finished appearing and waits for the player leaves the frame loop asleep:
// nothing animates, no redraw waits and no timer is due soon, so the window loop sleeps until
// input comes (the idle CPU of a waiting menu).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PopupTestSupport.h"
#include "ServiceFakes.h"
#include "screens/AboutMenuOwner.h"
#include "screens/PauseMenuOwner.h"
#include "screens/PopupWith2CandysMenuOwner.h"
#include "screens/RateMenuOwner.h"
#include "screens/RulesMenuOwner.h"

namespace {

struct PopupCase {
    const char* name;
    std::function<crumbleton::PopupMenuOwner*()> create;
};

void PrintTo(const PopupCase& c, std::ostream* out) {
    *out << c.name;
}

class PopupIdleTest : public screenstest::PopupTest, public ::testing::WithParamInterface<PopupCase> {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        screenstest::useServiceFakes();
    }
};

TEST_P(PopupIdleTest, AShownPopupLetsTheLoopSleepUntilInputComes) {
    engine::RefPtr<crumbleton::PopupMenuOwner> popup(GetParam().create());
    ASSERT_TRUE(popup);
    popup->present(nullptr, true);
    EXPECT_TRUE(director()->needsNextFrame()) << "the popup animates in";
    run(2.0f);
    EXPECT_FALSE(director()->needsNextFrame()) << "something still moves or redraws";
    // A timer due within the second would wake the loop again and again.
    EXPECT_GE(director()->getTimeUntilNextTimer(), 1.0);
    popup->dismiss(false);
    run(1.0f);
}

const PopupCase kPopups[] = {
    {"Pause", [] { return crumbleton::PauseMenuOwner::create(); }},
    {"Rules", [] { return crumbleton::RulesMenuOwner::create(); }},
    {"About", [] { return crumbleton::AboutMenuOwner::create(); }},
    {"Rate", [] { return crumbleton::RateMenuOwner::create(); }},
    {"TwoCandys", [] { return crumbleton::PopupWith2CandysMenuOwner::create(); }},
};

INSTANTIATE_TEST_SUITE_P(Popups, PopupIdleTest, ::testing::ValuesIn(kPopups),
                         [](const ::testing::TestParamInfo<PopupCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
