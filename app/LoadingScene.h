#pragma once

#include <cstddef>

#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

namespace crumbleton {

// The scene shown while the launch's artwork loads, when that takes longer than a blink: the
// game's title over a row of candy drops that fill, left to right and in the candy colours, as
// the pictures arrive. It draws only what it makes itself (a round drop made in memory and the
// interface font), so it needs none of the artwork it waits for.
class LoadingScene : public engine::Scene {
public:
    // The drops in the row.
    static constexpr std::size_t kDropCount = 8;

    // The scene with every drop empty (autoreleased), or null.
    static LoadingScene* create();

    // Fills the share `loaded` / `count` of the drops (all of them when count is 0); a drop
    // that fills pops.
    void setProgress(std::size_t loaded, std::size_t count);
    // How many drops are filled.
    std::size_t getFilledDrops() const { return _filled; }

protected:
    bool init() override;

private:
    LoadingScene() = default;
    void fillDrop(std::size_t index);

    engine::Vector<engine::Sprite*> _drops;
    engine::Vector<engine::Sprite*> _highlights;
    std::size_t _filled = 0;
};

}  // namespace crumbleton
