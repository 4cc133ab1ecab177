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
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.push_back(std::move(task));
}

void MainThreadQueue::runQueued() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(_mutex);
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

}  // namespace engine
