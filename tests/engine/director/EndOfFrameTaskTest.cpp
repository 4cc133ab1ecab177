/*
 * Drives the director frame by frame and checks when callbacks queued for the end of a frame run.
 * The renderer and the tests' callbacks write into one list, so the order of its strings is the
 * order of the calls: a callback must land between "begin" and "end". Frames are made by hand with
 * `step(0.0f)`, and a step that draws nothing leaves no entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/renderer/NullRenderer.h"

namespace {

using engine::Director;

// A renderer that logs the start and end of each frame into a shared list.
class OrderRenderer : public engine::NullRenderer {
public:
    explicit OrderRenderer(std::vector<std::string>& events) : _events(events) {}
    void beginFrame() override {
        NullRenderer::beginFrame();
        _events.push_back("begin");
    }
    void endFrame() override {
        _events.push_back("end");
        NullRenderer::endFrame();
    }

private:
    std::vector<std::string>& _events;
};

class EndOfFrameTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        Director::getInstance()->setRenderer(&renderer);
        // The first frame is drawn here and its entries cleared, so that afterwards a step draws
        // only if a test gives it a reason to.
        Director::getInstance()->step(0.0f);
        events.clear();
    }
    // The director is a singleton: a callback left in its queue would otherwise run in a later
    // test, with references to dead locals.
    void TearDown() override { Director::getInstance()->reset(); }

    std::vector<std::string> events;
    // Declared after `events`, so it is destroyed before the list it refers to.
    OrderRenderer renderer{events};
};

TEST_F(EndOfFrameTaskTest, ATaskRunsOnceInTheNextFrameWhichItMakesDrawBeforeThePictureIsPresented) {
    Director* director = Director::getInstance();
    director->step(0.0f);
    ASSERT_TRUE(events.empty()) << "nothing changed, so nothing is drawn";

    director->runAtEndOfNextDrawnFrame([&](engine::Renderer* given) {
        EXPECT_EQ(given, &renderer);
        events.push_back("task");
    });
    director->step(0.0f);
    // This step finds the queue empty and draws nothing, hence one begin/end pair.
    director->step(0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "task", "end"}));
}

TEST_F(EndOfFrameTaskTest, ATaskAddedByATaskRunsInTheFollowingDrawnFrame) {
    Director* director = Director::getInstance();
    director->runAtEndOfNextDrawnFrame([&](engine::Renderer*) {
        events.push_back("first");
        director->runAtEndOfNextDrawnFrame([&](engine::Renderer*) { events.push_back("second"); });
    });
    director->step(0.0f);
    EXPECT_TRUE(director->needsRedraw()) << "the added task needs a frame that draws";
    director->step(0.0f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"begin", "first", "end", "begin", "second", "end"}));
}

TEST_F(EndOfFrameTaskTest, ResetDropsTheTasksWithoutRunningThem) {
    Director* director = Director::getInstance();
    int runs = 0;
    director->runAtEndOfNextDrawnFrame([&](engine::Renderer*) { ++runs; });
    director->reset();
    director->step(0.0f);
    director->step(0.0f);
    EXPECT_EQ(runs, 0);
}

}  // namespace
