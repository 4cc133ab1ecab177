#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// The door from worker threads to the main thread: tasks queued from any thread, run on the
// main thread in the order they were queued. The director runs the queue at the start of
// every frame (`Director::performInMainThread` queues here); code below the director queues
// here directly.
class MainThreadQueue {
public:
    // The process-wide queue (never destroyed: workers may still queue during shutdown).
    static MainThreadQueue* getInstance();

    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Queues `task` (an empty one is ignored); safe from any thread.
    void post(std::function<void()> task);

    // Runs the tasks queued so far, on the calling (main) thread; tasks they queue wait for
    // the next call.
    void runQueued();

    // Discards every queued task without running it.
    void clear();

    // Whether tasks wait to run.
    bool hasQueued() const;

    // Sets what `post` calls after queueing, on the posting thread, to wake a main loop that
    // sleeps until something happens (null: nothing). The handler must be safe from any thread.
    void setWakeHandler(std::function<void()> handler);

private:
    MainThreadQueue() = default;

    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _tasks;
    std::function<void()> _wakeHandler;
};

}  // namespace engine
