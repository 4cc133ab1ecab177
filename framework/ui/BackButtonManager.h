#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerKeyboard.h"

namespace framework {

// Routes the back key (Escape, Backspace and the hardware back key, all delivered by the
// engine as KEY_BACK) to exactly one handler: the registered entry with the highest priority,
// so that the top-most screen, popup or panel answers and the ones below stay untouched.
//
// Every registration is an entry of its own, identified by the id `addListener` returns, so an
// older screen that goes away removes only its own entry even when a newer screen registered
// under the same name meanwhile. Names stay for the common case of one owner per name.
// Only a release of KEY_BACK acts; presses and other keys are ignored. Main thread only.
class BackButtonManager {
public:
    // What the back key runs.
    using Handler = std::function<void()>;
    // Identifies one registration; kNoListener is never handed out.
    using ListenerId = std::uint64_t;
    // The id of no registration (returned when a registration is refused).
    static constexpr ListenerId kNoListener = 0;

    // The process-wide manager (made on first use, never destroyed).
    static BackButtonManager* getInstance();

    // A manager with no entries; its key listener joins the director's event dispatcher (at
    // fixed priority 1) with the first registration.
    BackButtonManager();
    // Unregisters the key listener.
    ~BackButtonManager();
    BackButtonManager(const BackButtonManager&) = delete;
    BackButtonManager& operator=(const BackButtonManager&) = delete;

    // Registers `handler` under `name` one above the highest priority registered (0 when there
    // is none) and returns its id. An empty handler is refused with a log line (kNoListener).
    ListenerId addListener(const std::string& name, Handler handler);
    // Registers `handler` under `name` at `priority` and returns its id; an empty handler or
    // a negative priority is refused with a log line (kNoListener).
    ListenerId addListener(const std::string& name, int priority, Handler handler);
    // Removes the entry with this id; nothing happens for an unknown id.
    void removeListener(ListenerId id);
    // Removes every entry registered under `name`; nothing happens when there is none.
    void removeListener(const std::string& name);

    // The name and priority of the entry with the highest priority (the earliest registered
    // among equals); an empty name and -1 when there is no entry.
    void getMaxPriority(std::string& name, int& priority) const;
    // Runs the handler of the entry with the highest priority; false when there is none.
    bool doCallback();

    // Whether an entry with this id is registered.
    bool hasListener(ListenerId id) const;
    // The number of registered entries.
    std::size_t getListenerCount() const { return _entries.size(); }

private:
    struct Entry {
        ListenerId id = kNoListener;
        std::string name;
        int priority = 0;
        Handler handler;
    };

    const Entry* topEntry() const;
    void listenToKeys();

    std::vector<Entry> _entries;  ///< in registration order, which breaks priority ties
    ListenerId _lastId = kNoListener;
    engine::RefPtr<engine::EventListenerKeyboard> _keyListener;
};

}  // namespace framework
