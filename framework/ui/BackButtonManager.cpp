/*
 * Keeps a list of prioritised handlers and runs the top one when the back key is released.
 * Registration checks the handler and priority, makes sure the one shared key listener is attached
 * to the director's dispatcher, and appends an entry with a fresh id. On a key release, doCallback
 * looks the top entry up anew, so adding or removing entries takes effect with the next key. The
 * list is searched linearly and is not kept sorted by priority.
 */
#include "framework/ui/BackButtonManager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"

namespace framework {

namespace {
// The key listener runs after the scene's own listeners, as every fixed positive priority does.
constexpr int kKeyListenerPriority = 1;
}  // namespace

BackButtonManager* BackButtonManager::getInstance() {
    static BackButtonManager* instance = new BackButtonManager();
    return instance;
}

BackButtonManager::BackButtonManager() : _keyListener(engine::EventListenerKeyboard::create()) {
    // The listener captures the raw this pointer, so it must not stay registered beyond the
    // manager's life; the destructor sees to that.
    _keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::KEY_BACK) {
            doCallback();
        }
    };
}

BackButtonManager::~BackButtonManager() {
    if (_keyListener->isRegistered()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            _keyListener.get());
    }
}

void BackButtonManager::listenToKeys() {
    // A director reset drops every listener, so the key listener joins again when needed.
    if (!_keyListener->isRegistered()) {
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            _keyListener.get(), kKeyListenerPriority);
    }
}

BackButtonManager::ListenerId BackButtonManager::addListener(const std::string& name,
                                                             Handler handler) {
    std::string topName;
    int topPriority = -1;
    getMaxPriority(topName, topPriority);
    // With nothing registered the top priority is -1, so the first entry gets 0; above a top of 4
    // it gets 5. At the largest int the value is kept, because adding 1 would overflow.
    const int priority =
        topPriority == std::numeric_limits<int>::max() ? topPriority : topPriority + 1;
    return addListener(name, priority, std::move(handler));
}

BackButtonManager::ListenerId BackButtonManager::addListener(const std::string& name, int priority,
                                                             Handler handler) {
    // Both checks come before listenToKeys and the id counter, so a refused registration changes
    // nothing.
    if (!handler) {
        engine::log("BackButtonManager: the listener \"%s\" has no handler and is not added",
                    name.c_str());
        return kNoListener;
    }
    if (priority < 0) {
        engine::log(
            "BackButtonManager: the listener \"%s\" has the negative priority %d and is "
            "not added",
            name.c_str(), priority);
        return kNoListener;
    }
    listenToKeys();
    Entry entry;
    // Incrementing first makes the first id 1, which keeps 0 free for kNoListener.
    entry.id = ++_lastId;
    entry.name = name;
    entry.priority = priority;
    entry.handler = std::move(handler);
    _entries.push_back(std::move(entry));
    return _lastId;
}

void BackButtonManager::removeListener(ListenerId id) {
    std::erase_if(_entries, [id](const Entry& entry) { return entry.id == id; });
}

void BackButtonManager::removeListener(const std::string& name) {
    std::erase_if(_entries, [&name](const Entry& entry) { return entry.name == name; });
}

const BackButtonManager::Entry* BackButtonManager::topEntry() const {
    const Entry* top = nullptr;
    for (const Entry& entry : _entries) {
        // The strict comparison keeps the earlier entry when priorities are equal. The returned
        // pointer goes into the vector, so it is valid only until entries are added or removed.
        if (top == nullptr || entry.priority > top->priority) {
            top = &entry;
        }
    }
    return top;
}

void BackButtonManager::getMaxPriority(std::string& name, int& priority) const {
    const Entry* top = topEntry();
    name = top != nullptr ? top->name : std::string();
    priority = top != nullptr ? top->priority : -1;
}

bool BackButtonManager::doCallback() {
    const Entry* top = topEntry();
    if (top == nullptr) {
        return false;
    }
    // The handler usually removes its own entry (a popup closing), so it runs from a copy.
    const Handler handler = top->handler;
    // Nothing from the entry may be used after this call, since the handler can change the list
    // and leave top dangling.
    handler();
    return true;
}

bool BackButtonManager::hasListener(ListenerId id) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [id](const Entry& entry) { return entry.id == id; });
}

}  // namespace framework
