/*
 * Hands the callback to the director's scheduler under a private key object, and asks the
 * scheduler whether it is running instead of keeping a flag that could go stale after a reset.
 */
#include "framework/services/PollingUpdate.h"

#include <utility>

#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"

namespace framework {

namespace {

// The object the scheduler keys the update by.
class PollingTarget : public engine::Ref {};

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

}  // namespace

PollingUpdate::PollingUpdate(Poll poll)
    : _target(engine::adoptRef<engine::Ref>(new PollingTarget())), _poll(std::move(poll)) {}

// The scheduled lambda captures `this`, so it has to be gone before `_poll` and `_target` are
// destroyed.
PollingUpdate::~PollingUpdate() { stop(); }

void PollingUpdate::start() {
    if (isRunning()) {
        return;
    }
    scheduler()->scheduleUpdate([this](float dt) { _poll(dt); }, _target.get(),
                                engine::Scheduler::PRIORITY_NORMAL, false);
    scheduler()->setUpdateAnimates(_target.get(), false);
}

void PollingUpdate::stop() { scheduler()->unscheduleUpdate(_target.get()); }

bool PollingUpdate::isRunning() const { return scheduler()->isUpdateScheduled(_target.get()); }

}  // namespace framework
