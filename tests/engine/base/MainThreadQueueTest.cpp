/*
 * Tests the queue through which any thread hands work to the main thread. post() only stores a
 * task and calls the wake handler; the tasks run later, on the thread that calls runQueued(). The
 * queue is a singleton, so the fixture empties it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainThreadQueue.h"

namespace {

using engine::MainThreadQueue;

class MainThreadQueueTest : public ::testing::Test {
protected:
    void SetUp() override { queue->clear(); }
    // Tasks and handlers capture locals of the test by reference, so none may stay behind once the
    // test has returned.
    void TearDown() override {
        queue->setWakeHandler(nullptr);
        queue->clear();
    }

    MainThreadQueue* queue = MainThreadQueue::getInstance();
};

TEST_F(MainThreadQueueTest, RunsTasksInTheOrderTheyWereQueued) {
    std::vector<std::string> ran;
    queue->post([&ran] { ran.push_back("first"); });
    queue->post([&ran] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty()) << "posting runs nothing";
    queue->runQueued();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    queue->runQueued();
    EXPECT_EQ(ran.size(), 2u) << "each task runs once";
}

// A run takes only the tasks that were waiting when it began. Otherwise a task that posts itself
// again would keep runQueued() from returning.
TEST_F(MainThreadQueueTest, TasksQueuedByATaskWaitForTheNextRun) {
    std::vector<std::string> ran;
    queue->post([this, &ran] {
        ran.push_back("outer");
        queue->post([&ran] { ran.push_back("inner"); });
    });
    queue->runQueued();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer"}));
    queue->runQueued();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MainThreadQueueTest, ClearDiscardsQueuedTasksAndEmptyTasksAreIgnored) {
    int calls = 0;
    queue->post([&calls] { ++calls; });
    queue->post(nullptr);
    queue->clear();
    queue->runQueued();
    EXPECT_EQ(calls, 0);
    queue->post(nullptr);
    queue->runQueued();  // an empty task queued would throw std::bad_function_call here
    EXPECT_EQ(calls, 0);
}

TEST_F(MainThreadQueueTest, TasksFromWorkerThreadsRunOnTheCallingThread) {
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        workers.emplace_back([this, &ranOn] {
            for (int j = 0; j < 50; ++j) {
                // `ranOn` needs no lock: workers only post, and the vector is touched by the
                // tasks, which run on this thread after the joins. Four workers with 50 posts each
                // give the 200 expected below.
                queue->post([&ranOn] { ranOn.push_back(std::this_thread::get_id()); });
            }
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    queue->runQueued();
    ASSERT_EQ(ranOn.size(), 200u);
    for (const auto& id : ranOn) {
        EXPECT_EQ(id, main);
    }
}

TEST_F(MainThreadQueueTest, PostingWakesTheLoopAfterTheTaskIsQueued) {
    // What a woken loop sees: the task already waits, and the wake comes from the poster.
    std::vector<bool> queuedAtWake;
    std::vector<std::thread::id> wokenOn;
    // The handler runs on the posting thread and writes the vectors there; they are read only
    // after join(), which orders the two.
    queue->setWakeHandler([this, &queuedAtWake, &wokenOn] {
        queuedAtWake.push_back(queue->hasQueued());
        wokenOn.push_back(std::this_thread::get_id());
    });
    EXPECT_FALSE(queue->hasQueued());
    std::thread worker([this] { queue->post([] {}); });
    // Must be read before join(), after which get_id() returns the id of no thread.
    const std::thread::id workerId = worker.get_id();
    worker.join();
    queue->post(nullptr);  // nothing queued, nothing to wake for
    EXPECT_EQ(queuedAtWake, (std::vector<bool>{true}));
    ASSERT_EQ(wokenOn.size(), 1u);
    EXPECT_EQ(wokenOn[0], workerId);

    queue->runQueued();
    EXPECT_FALSE(queue->hasQueued());
    queue->setWakeHandler(nullptr);
    queue->post([] {});
    EXPECT_EQ(wokenOn.size(), 1u) << "no handler, no wake";
}

}  // namespace
