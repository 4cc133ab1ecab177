#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace framework {

// A per-frame update on the director's scheduler that a service runs only while it waits for
// answers it has to poll from a plugin (dialog results, a photo). The service calls `start`
// when it begins to wait and `stop` when nothing is left to wait for; the destructor stops it.
//
// The update only watches for a state: it is declared as not animating, so it neither keeps
// the frame loop awake nor makes frames draw. It runs in the frames that run anyway; a plugin
// that decides on another thread posts to the main-thread queue, which wakes the loop.
// `Director::reset` drops every schedule; `start` then schedules again.
class PollingUpdate {
public:
    using Poll = std::function<void(float dt)>;

    explicit PollingUpdate(Poll poll);
    ~PollingUpdate();

    PollingUpdate(const PollingUpdate&) = delete;
    PollingUpdate& operator=(const PollingUpdate&) = delete;

    // Schedules the update unless it is scheduled already.
    void start();
    // Unschedules the update (safe from inside it).
    void stop();
    // Whether the update is scheduled.
    bool isRunning() const;

private:
    engine::RefPtr<engine::Ref> _target;  ///< the scheduler's key for this update
    Poll _poll;
};

}  // namespace framework
