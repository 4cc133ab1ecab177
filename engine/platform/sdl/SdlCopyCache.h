#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {

// What a prepared copy shows: a region of a source texture at an output size, its colours
// multiplied by a tint and its alpha by an opacity.
struct SdlCopyKey {
    SDL_Texture* source = nullptr;
    SDL_Rect region{0, 0, 0, 0};  ///< in source pixels
    int width = 0;                ///< the copy's size, in output pixels
    int height = 0;
    SDL_Color color{255, 255, 255, 255};

    bool operator==(const SdlCopyKey& other) const;
};

// Pictures made ready for SDL's fast blit. The software renderer copies a texture 1:1 and
// unmodulated in a tight loop, but sends a scaled or tinted/faded copy through its generic
// blitter, about eight times slower per pixel. A quad drawn that way again and again (a board
// of tiles fading under a popup, a shade stretched over the screen frame after frame) is drawn
// much faster from a copy of its region made once at its output size with its colour applied.
//
// A quad that can be drawn from a copy always is, even when drawn once (the copy then costs
// about what the direct draw would): SDL's fast blit rounds its blending a little differently
// from the generic one, and a picture must not depend on what earlier frames drew. A copy is
// kept while it is drawn in the current or the previous frame and dropped with its source. The
// copies together hold at most `kMaxPixels`; beyond that, quads are drawn directly.
class SdlCopyCache {
public:
    static constexpr std::size_t kMaxPixels = std::size_t{4} * 1024 * 1024;

    SdlCopyCache() = default;
    // Destroys every copy.
    ~SdlCopyCache();
    SdlCopyCache(const SdlCopyCache&) = delete;
    SdlCopyCache& operator=(const SdlCopyCache&) = delete;

    // The copy made for `key` (marked as drawn this frame), or null.
    SDL_Texture* find(const SdlCopyKey& key);
    // Whether a copy for `key` fits the budget.
    bool hasRoomFor(const SdlCopyKey& key) const;
    // Keeps `copy` (owned from now on) as the copy of `key`.
    void add(const SdlCopyKey& key, SDL_Texture* copy);

    // Drops the copies of `source` (its pixels changed or it goes away).
    void forgetSource(SDL_Texture* source);
    // Starts a frame: drops what the frame that just ended did not draw.
    void startFrame();
    // Destroys every copy.
    void clear();

    std::size_t getCopyCount() const { return _copies.size(); }
    std::size_t getPixelCount() const { return _pixels; }

private:
    struct KeyHash {
        std::size_t operator()(const SdlCopyKey& key) const;
    };
    struct Copy {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
    };

    static std::size_t pixelsOf(const SdlCopyKey& key);
    void destroy(const SdlCopyKey& key, Copy& copy);

    std::unordered_map<SdlCopyKey, Copy, KeyHash> _copies;
    std::uint64_t _frame = 1;
    std::size_t _pixels = 0;
};

}  // namespace engine
