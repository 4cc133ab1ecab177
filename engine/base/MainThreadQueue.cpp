/*
 * Collects tasks under one mutex but runs them outside it, so a task or the wake handler may call
 * back into the queue without deadlock.
 */
#include "engine/base/MainThreadQueue.h"

#include <utility>

namespace engine {

MainThreadQueue* MainThreadQueue::getInstance() {
    static MainThreadQueue* instance = new MainThreadQueue();
    return instance;
}

void MainThreadQueue::post(std::function<void()> task) {
    if (!task) {
        return;
    }
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _tasks.push_back(std::move(task));
        // Copied under the lock because another thread may replace the handler meanwhile.
        wake = _wakeHandler;
    }
    if (wake) {
        wake();
    }
}

void MainThreadQueue::runQueued() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Taking the whole batch leaves `_tasks` empty, so a task that posts itself again cannot
        // keep the loop below running forever.
        tasks.swap(_tasks);
    }
    for (auto& task : tasks) {
        task();
    }
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.clear();
}

bool MainThreadQueue::hasQueued() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return !_tasks.empty();
}

void MainThreadQueue::setWakeHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(_mutex);
    _wakeHandler = std::move(handler);
}

}  // namespace engine
