/*
 * Ties one back key entry to the lifetime of an object. The manager pointer and the id are set and
 * cleared together, so a null manager means that no entry is held. Adding, move assignment and
 * destruction go through remove first, which leaves at most one entry per object.
 */
#include "framework/ui/BackButtonRegistration.h"

#include <utility>

namespace framework {

BackButtonRegistration::~BackButtonRegistration() {
    remove();
}

BackButtonRegistration::BackButtonRegistration(BackButtonRegistration&& other) noexcept
    : _manager(std::exchange(other._manager, nullptr)),
      _id(std::exchange(other._id, BackButtonManager::kNoListener)) {}

BackButtonRegistration& BackButtonRegistration::operator=(BackButtonRegistration&& other) noexcept {
    // Without this check a self-move would remove the entry it is meant to keep.
    if (this != &other) {
        remove();
        _manager = std::exchange(other._manager, nullptr);
        _id = std::exchange(other._id, BackButtonManager::kNoListener);
    }
    return *this;
}

bool BackButtonRegistration::add(const std::string& name, BackButtonManager::Handler handler,
                                 BackButtonManager* manager) {
    remove();
    if (manager == nullptr) {
        return false;
    }
    _id = manager->addListener(name, std::move(handler));
    _manager = _id != BackButtonManager::kNoListener ? manager : nullptr;
    return _manager != nullptr;
}

void BackButtonRegistration::remove() {
    if (_manager != nullptr) {
        // The manager is held as a raw pointer, so one passed to add must outlive this
        // registration or its removal.
        _manager->removeListener(_id);
    }
    _manager = nullptr;
    _id = BackButtonManager::kNoListener;
}

bool BackButtonRegistration::isActive() const {
    // The manager is asked as well, because the entry can also be removed there by name.
    return _manager != nullptr && _manager->hasListener(_id);
}

}  // namespace framework
