#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace framework {

// A list of listeners keyed by text: each owner adds its callable under a key of its own and
// removes it with the same key. Calling the list calls every listener (in key order).
//
// The list may be changed from inside a listener, and a listener may call the list again:
// a call reaches the listeners that were registered when it began and are still registered
// when their turn comes. So a removed listener is never called again, not even later in the
// running call, and one added during a call is first called by the next call. Adding under an
// existing key replaces that listener in the same way. Main thread only.
template <typename... Args>
class MultipleCallback {
public:
    // A listener.
    using Callback = std::function<void(Args...)>;

    // An empty list.
    MultipleCallback() = default;
    // Removes every listener, so that a call running while the list is destroyed stops
    // calling them.
    ~MultipleCallback() {
        for (auto& entry : _listeners) {
            entry.second->removed = true;
        }
    }
    // Copies would share their registrations, so a list is only moved.
    MultipleCallback(const MultipleCallback&) = delete;
    MultipleCallback& operator=(const MultipleCallback&) = delete;
    // Takes over the listeners of `other`, which is left empty.
    MultipleCallback(MultipleCallback&& other) noexcept : _listeners(std::move(other._listeners)) {
        other._listeners.clear();
    }

    // Registers `callback` under `key`, replacing the listener of that key; an empty callable
    // removes the key instead.
    void add(const std::string& key, Callback callback) {
        remove(key);
        if (callback) {
            _listeners.emplace(key, std::make_shared<Slot>(std::move(callback)));
        }
    }

    // Removes the listener of `key`; nothing happens when there is none.
    void remove(const std::string& key) {
        const auto found = _listeners.find(key);
        if (found != _listeners.end()) {
            found->second->removed = true;
            _listeners.erase(found);
        }
    }

    // Whether a listener is registered under `key`.
    bool contains(const std::string& key) const { return _listeners.count(key) != 0; }

    // The number of registered listeners.
    std::size_t size() const { return _listeners.size(); }

    // Calls every registered listener with `args`. The list itself may be changed or destroyed
    // by a listener: the call works on its own snapshot of the slots.
    void operator()(Args... args) const {
        std::vector<std::shared_ptr<Slot>> snapshot;
        snapshot.reserve(_listeners.size());
        for (const auto& entry : _listeners) {
            snapshot.push_back(entry.second);
        }
        for (const std::shared_ptr<Slot>& slot : snapshot) {
            if (!slot->removed) {
                slot->callback(args...);
            }
        }
    }

private:
    // One registration; it outlives its removal while a running call still holds it, and
    // its callable is never replaced, so a listener may remove itself while it runs.
    struct Slot {
        explicit Slot(Callback function) : callback(std::move(function)) {}
        const Callback callback;
        bool removed = false;
    };

    std::map<std::string, std::shared_ptr<Slot>> _listeners;
};

}  // namespace framework
