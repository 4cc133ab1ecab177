/*
 * Stores prepared textures by what they show and counts their pixels against a budget. A caller
 * tries find, and on a miss asks hasRoomFor before making a copy and passing it to add, which does
 * not check the budget itself. find and add stamp a copy with the current frame number, and
 * startFrame, run once per frame, destroys those with an older stamp.
 */
#include "engine/platform/sdl/SdlCopyCache.h"

#include <functional>

namespace engine {

bool SdlCopyKey::operator==(const SdlCopyKey& other) const {
    return source == other.source && region.x == other.region.x && region.y == other.region.y &&
           region.w == other.region.w && region.h == other.region.h && width == other.width &&
           height == other.height && color.r == other.color.r && color.g == other.color.g &&
           color.b == other.color.b && color.a == other.color.a;
}

std::size_t SdlCopyCache::KeyHash::operator()(const SdlCopyKey& key) const {
    std::size_t hash = std::hash<const void*>()(key.source);
    const auto mix = [&hash](std::uint64_t value) {
        hash ^= std::hash<std::uint64_t>()(value) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    };
    // Packs two ints into one value: x 2 and y 3 give 0x0000000200000003. Going through uint32_t
    // stops a negative y from sign-extending over x's half.
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.region.x)) << 32) |
        static_cast<std::uint32_t>(key.region.y));
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.region.w)) << 32) |
        static_cast<std::uint32_t>(key.region.h));
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.width)) << 32) |
        static_cast<std::uint32_t>(key.height));
    mix((static_cast<std::uint32_t>(key.color.r) << 24) | (static_cast<std::uint32_t>(key.color.g) << 16) |
        (static_cast<std::uint32_t>(key.color.b) << 8) | key.color.a);
    return hash;
}

SdlCopyCache::~SdlCopyCache() {
    clear();
}

std::size_t SdlCopyCache::pixelsOf(const SdlCopyKey& key) {
    return static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height);
}

SDL_Texture* SdlCopyCache::find(const SdlCopyKey& key) {
    const auto found = _copies.find(key);
    if (found == _copies.end()) {
        return nullptr;
    }
    found->second.lastFrame = _frame;
    return found->second.texture;
}

bool SdlCopyCache::hasRoomFor(const SdlCopyKey& key) const {
    return _pixels + pixelsOf(key) <= kMaxPixels;
}

void SdlCopyCache::add(const SdlCopyKey& key, SDL_Texture* copy) {
    const auto [entry, added] = _copies.try_emplace(key, Copy{copy, _frame});
    if (!added) {
        // Not expected (a key is copied once), but a second copy must not leak.
        SDL_DestroyTexture(copy);
        entry->second.lastFrame = _frame;
        return;
    }
    // Reached only for a new entry; counting a rejected duplicate would shrink the budget for
    // good.
    _pixels += pixelsOf(key);
}

// Leaves the map entry to the caller, which must erase it, or the pixels could be subtracted
// twice.
void SdlCopyCache::destroy(const SdlCopyKey& key, Copy& copy) {
    SDL_DestroyTexture(copy.texture);
    copy.texture = nullptr;
    _pixels -= pixelsOf(key);
}

// Scans all entries because the hash covers the whole key, not just the source. Without this call,
// a new texture at the same address could match stale copies.
void SdlCopyCache::forgetSource(SDL_Texture* source) {
    for (auto it = _copies.begin(); it != _copies.end();) {
        if (it->first.source == source) {
            destroy(it->first, it->second);
            it = _copies.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlCopyCache::startFrame() {
    // Kept: what the frame that just ended (`_frame`) drew.
    const std::uint64_t oldestKept = _frame;
    for (auto it = _copies.begin(); it != _copies.end();) {
        // With `_frame` at 5, a copy last drawn in frame 4 goes and one drawn in 5 stays; the
        // counter then becomes 6.
        if (it->second.lastFrame < oldestKept) {
            destroy(it->first, it->second);
            it = _copies.erase(it);
        } else {
            ++it;
        }
    }
    ++_frame;
}

void SdlCopyCache::clear() {
    for (auto& [key, copy] : _copies) {
        destroy(key, copy);
    }
    _copies.clear();
}

}  // namespace engine
