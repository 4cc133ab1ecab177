#pragma once

#include <string>

#include "framework/ui/BackButtonManager.h"

namespace framework {

// One screen's, popup's or panel's entry with the `BackButtonManager`, removed when the
// registration is removed, replaced or destroyed. Hold it as a member: a popup calls `remove`
// when its dismissal starts, so a second back key during the closing animation reaches the
// screen underneath instead of closing the popup twice.
class BackButtonRegistration {
public:
    // A registration that holds no entry.
    BackButtonRegistration() = default;
    // Removes the entry it holds.
    ~BackButtonRegistration();
    BackButtonRegistration(const BackButtonRegistration&) = delete;
    BackButtonRegistration& operator=(const BackButtonRegistration&) = delete;
    // Takes over the entry of `other`, which then holds none.
    BackButtonRegistration(BackButtonRegistration&& other) noexcept;
    // Removes the entry it holds and takes over the entry of `other`.
    BackButtonRegistration& operator=(BackButtonRegistration&& other) noexcept;

    // Removes the entry it holds, then registers `handler` under `name` on top of `manager`
    // (the process-wide one by default). Returns false when the manager refused it.
    bool add(const std::string& name, BackButtonManager::Handler handler,
             BackButtonManager* manager = BackButtonManager::getInstance());
    // Removes the entry it holds; nothing happens when it holds none.
    void remove();
    // Whether it holds an entry that is still registered.
    bool isActive() const;

private:
    BackButtonManager* _manager = nullptr;
    BackButtonManager::ListenerId _id = BackButtonManager::kNoListener;
};

}  // namespace framework
