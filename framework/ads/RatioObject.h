#pragma once

namespace framework {

// Something chosen by weight: an ad action, a banner, a house ad. A weight of 0 is never
// chosen; see chooseByRatio.
class RatioObject {
public:
    virtual ~RatioObject() = default;

    // The weight of this entry among its set.
    virtual int getRatio() const = 0;
};

}  // namespace framework
