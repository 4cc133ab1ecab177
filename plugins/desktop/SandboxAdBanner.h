#pragma once

#include <string>

#include "engine/math/Rect.h"
#include "engine/nodes/Node.h"

namespace plugins {

// The sandbox network's test banner: a lemon strip with a chocolate border and the words
// "TEST AD — banner", at the rectangle the request asked for. It claims and swallows the
// touches that begin on it, so a tap on the banner never reaches the screen below, while
// touches beside it pass.
class SandboxAdBanner : public engine::Node {
public:
    // The text every test banner shows.
    static constexpr const char* kTitle = "TEST AD \u2014 banner";

    // A banner for `identifier` filling `frame` (design points) in the font `fontFile`
    // (autoreleased).
    static SandboxAdBanner* create(const std::string& identifier, const engine::Rect& frame,
                                   const std::string& fontFile);

    const std::string& getIdentifier() const { return _identifier; }
    // The number of touches that began on the banner.
    int getTapCount() const { return _tapCount; }

protected:
    SandboxAdBanner() = default;
    bool initWithFrame(const std::string& identifier, const engine::Rect& frame,
                       const std::string& fontFile);

private:
    void listenToTouches();

    std::string _identifier;
    int _tapCount = 0;
};

}  // namespace plugins
