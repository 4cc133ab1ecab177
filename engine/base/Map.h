#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A hash map from keys to `Ref` objects that holds one reference to each value while it is
// in the map. V is a pointer type such as `Texture2D*`.
template <typename K, typename V>
class Map {
public:
    using const_iterator = typename std::unordered_map<K, V>::const_iterator;

    Map() = default;
    Map(const Map& other) : _data(other._data) {
        for (auto& entry : _data) {
            entry.second->retain();
        }
    }
    Map(Map&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    ~Map() { clear(); }

    Map& operator=(const Map& other) {
        if (this != &other) {
            Map copy(other);
            _data.swap(copy._data);
        }
        return *this;
    }
    Map& operator=(Map&& other) noexcept {
        if (this != &other) {
            clear();
            _data = std::move(other._data);
            other._data.clear();
        }
        return *this;
    }

    std::size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }

    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }

    // The value under the key, or null.
    V at(const K& key) const {
        auto found = _data.find(key);
        return found == _data.end() ? nullptr : found->second;
    }
    bool contains(const K& key) const { return _data.find(key) != _data.end(); }

    // Stores the value under the key (retained), releasing any value it replaces.
    void insert(const K& key, V object) {
        object->retain();
        auto [position, inserted] = _data.try_emplace(key, object);
        if (!inserted) {
            std::exchange(position->second, object)->release();
        }
    }

    // Removes the key and releases its value; false when the key was absent.
    bool erase(const K& key) {
        auto found = _data.find(key);
        if (found == _data.end()) {
            return false;
        }
        V object = found->second;
        _data.erase(found);
        object->release();
        return true;
    }

    // The keys, in no particular order.
    std::vector<K> keys() const {
        std::vector<K> result;
        result.reserve(_data.size());
        for (const auto& entry : _data) {
            result.push_back(entry.first);
        }
        return result;
    }

    // Removes and releases every value.
    void clear() {
        std::unordered_map<K, V> old;
        old.swap(_data);
        for (auto& entry : old) {
            entry.second->release();
        }
    }

private:
    std::unordered_map<K, V> _data;
};

}  // namespace engine
