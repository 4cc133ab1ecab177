#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// An ordered list of `Ref` objects that holds one reference to each entry while it is in
// the list. T is a pointer type such as `Node*`.
template <typename T>
class Vector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    Vector(std::initializer_list<T> objects) {
        for (T object : objects) {
            pushBack(object);
        }
    }
    Vector(const Vector& other) : _data(other._data) { retainAll(); }
    Vector(Vector&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    ~Vector() { clear(); }

    Vector& operator=(const Vector& other) {
        if (this != &other) {
            Vector copy(other);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            _data = std::move(other._data);
            other._data.clear();
        }
        return *this;
    }

    void swap(Vector& other) noexcept { _data.swap(other._data); }

    std::size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    void reserve(std::size_t count) { _data.reserve(count); }

    T at(std::size_t index) const { return _data.at(index); }
    T operator[](std::size_t index) const { return _data[index]; }
    T front() const { return _data.front(); }
    T back() const { return _data.back(); }

    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }

    // The position of the first occurrence of the object, or -1.
    long getIndex(T object) const {
        auto found = std::find(_data.begin(), _data.end(), object);
        return found == _data.end() ? -1 : static_cast<long>(found - _data.begin());
    }
    bool contains(T object) const { return getIndex(object) >= 0; }

    // Appends the object and retains it.
    void pushBack(T object) {
        object->retain();
        _data.push_back(object);
    }

    // Inserts the object before `index` and retains it.
    void insert(std::size_t index, T object) {
        object->retain();
        _data.insert(_data.begin() + static_cast<std::ptrdiff_t>(index), object);
    }

    // Replaces the entry at `index`, retaining the new object before releasing the old.
    void replace(std::size_t index, T object) {
        object->retain();
        std::exchange(_data[index], object)->release();
    }

    // Removes and releases the last entry.
    void popBack() {
        T last = _data.back();
        _data.pop_back();
        last->release();
    }

    // Removes the entry at `index` and releases it.
    void erase(std::size_t index) {
        T object = _data[index];
        _data.erase(_data.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }

    // Removes the first occurrence of the object (or every occurrence) and releases it.
    void eraseObject(T object, bool removeAll = false) {
        for (std::size_t i = 0; i < _data.size();) {
            if (_data[i] == object) {
                erase(i);
                if (!removeAll) {
                    return;
                }
            } else {
                ++i;
            }
        }
    }

    // Removes and releases every entry.
    void clear() {
        std::vector<T> old;
        old.swap(_data);
        for (T object : old) {
            object->release();
        }
    }

private:
    void retainAll() {
        for (T object : _data) {
            object->retain();
        }
    }

    std::vector<T> _data;
};

}  // namespace engine
