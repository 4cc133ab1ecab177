#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class Texture2D;
}  // namespace engine

namespace crumbleton {

// One picture loaded ahead into the texture cache, and the sprite sheet whose frames are
// added from it once it has loaded ("" for a plain picture).
struct PreloadedPicture {
    std::string texture;
    std::string sheet;
};

// Loads the artwork the screens share before the first screen shows, so that no screen waits
// for a picture while it animates: in one go (`loadNow`), or on the texture cache's worker
// (`loadAsync`: all requested at once, decoded one after another, answered in order), reporting
// progress on the main thread and telling when loading has taken longer than a blink, so that
// the caller can show that it is loading.
// Pictures that cannot be loaded are logged by the caches and skipped. Main thread only.
class ArtworkPreloader : public engine::Ref {
public:
    // What an asynchronous load reports; every member may be empty.
    struct Listener {
        // Once, when the load is still running `slowAfter` seconds of frame time after it began.
        std::function<void()> onSlow;
        // After each picture, with how many of how many have loaded.
        std::function<void(std::size_t loaded, std::size_t count)> onProgress;
        // Once, when every picture has been tried.
        std::function<void()> onDone;
    };

    // The shared artwork of the launch: "menus.png" and "backgrounds.png", then for every skin
    // of the content, in order, the picture of each candy set's sprite sheet (with the sheet)
    // and the picture of each background, resolved against the skin's folder.
    static std::vector<PreloadedPicture> listLaunchArtwork();

    // A preloader of `pictures` (autoreleased).
    static ArtworkPreloader* create(std::vector<PreloadedPicture> pictures);
    ~ArtworkPreloader() override;

    // Loads every picture now, adding the sheets' frames.
    void loadNow();
    // Starts loading the pictures asynchronously; see Listener. An empty list
    // is done at once (`onDone` runs before this returns). One load at a time: a second call
    // while one runs is logged and ignored.
    void loadAsync(float slowAfter, Listener listener);
    // Stops an asynchronous load: nothing more loads and the listener is never called again.
    void cancel();

    // Whether every picture has been tried (by `loadNow` or a finished `loadAsync`).
    bool isDone() const { return _done; }
    // How many pictures an asynchronous load has answered so far.
    std::size_t getLoadedCount() const { return _loaded; }
    // The pictures to load.
    const std::vector<PreloadedPicture>& getPictures() const { return _pictures; }

private:
    explicit ArtworkPreloader(std::vector<PreloadedPicture> pictures);
    void onLoaded(engine::Texture2D* texture, std::size_t index);
    void addSheet(const PreloadedPicture& picture) const;
    void finish();

    std::vector<PreloadedPicture> _pictures;
    Listener _listener;
    std::size_t _loaded = 0;
    std::uint64_t _loadNumber = 0;  ///< answers of a cancelled load are told apart by it
    bool _running = false;
    bool _done = false;
};

}  // namespace crumbleton
