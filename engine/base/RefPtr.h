#pragma once

#include <cstddef>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// A counted reference to a `Ref`: holding it retains the object, dropping it releases.
// Use it for members so that no retain or release is forgotten.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : _object(object) { retainObject(); }
    RefPtr(const RefPtr& other) : _object(other._object) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : _object(other.get()) {
        retainObject();
    }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) {
        if (this != &other) {
            reset(other._object);
        }
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseObject();
            _object = std::exchange(other._object, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    // Holds `object` instead of the current one (retaining the new one before releasing
    // the old, so that assigning the same object is safe).
    void reset(T* object = nullptr) {
        if (object != nullptr) {
            static_cast<Ref*>(object)->retain();
        }
        releaseObject();
        _object = object;
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    operator T*() const { return _object; }

private:
    void retainObject() {
        if (_object != nullptr) {
            static_cast<Ref*>(_object)->retain();
        }
    }
    void releaseObject() {
        if (_object != nullptr) {
            static_cast<Ref*>(std::exchange(_object, nullptr))->release();
        }
    }

    T* _object = nullptr;
};

// Wraps a freshly created object (reference count 1, not autoreleased) without retaining it.
template <typename T>
RefPtr<T> adoptRef(T* object) {
    RefPtr<T> pointer(object);
    if (object != nullptr) {
        static_cast<Ref*>(object)->release();
    }
    return pointer;
}

}  // namespace engine
