#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/math/Size.h"
#include "engine/math/Vec4.h"
#include "framework/ads/AdTypes.h"
#include "framework/ads/RatioObject.h"

namespace framework {

class AdProvider;
class BannerAdSet;

// The kinds of banner, from a banner's "type" text.
enum BannerAdType {
    kBannerAdTypeUnknown = 0,  // any unrecognised text
    kBannerAdTypeNothing = 1,  // "nothing" (also without the key)
    kBannerAdTypeAd = 2,       // "ad"
};

// The provider name under which placeholder banners report their outcomes.
constexpr const char* kBannerAdName = "banner";

// The height-to-width ratio of the banners the screens ask for.
constexpr float kBannerRatio = 0.094f;

// One candidate banner of a place: a banner ad of a provider ("provider", "ad_id"), always
// requested as `kAdProviderAdTypeBanner`, or a "nothing" placeholder that lets the settings
// switch a place off (it reports ("banner", loaded or shown, place) and draws nothing).
class BannerAd : public engine::Ref, public RatioObject {
public:
    // A banner of `bannersSet` from its settings map (autoreleased); null without a set.
    static BannerAd* createWithMap(BannerAdSet* bannersSet, const engine::ValueMap& map);

    // The kind written in `text`; unknown for anything unrecognised.
    static BannerAdType bannerTypeFromString(const std::string& text);

    virtual BannerAdSet* getBannersSet() const { return _bannersSet; }
    int getRatio() const override { return _ratio; }
    virtual void setRatio(int ratio) { _ratio = ratio; }
    virtual BannerAdType getType() const { return _type; }
    // Whether the banner is on screen as far as its set knows.
    virtual bool getVisible() const { return _visible; }
    // Reads the kind and the weight and keeps a copy of `map`; false without a set.
    virtual bool initWithMap(BannerAdSet* bannersSet, const engine::ValueMap& map);

    // Asks for the banner; with `show` its provider shows it as soon as it loads.
    bool preload(bool show, AdsPosition position, const engine::Size& size,
                 const engine::Vec4& margins);
    // Shows the loaded banner.
    bool show();
    // Takes the banner off the screen and drops any wish to show it when it loads; false
    // when it is not visible.
    bool hide();
    bool isReady() const;
    // Whether the banner can ever work: a known kind, and for an ad a registered provider.
    bool isAvailable() const;

protected:
    BannerAd() = default;

private:
    AdProvider* getProvider() const;
    std::string getMappedIdentifier(AdProvider* provider) const;
    void notify(int result);

    BannerAdSet* _bannersSet = nullptr;  ///< the owner (not retained)
    int _ratio = 1;
    BannerAdType _type = kBannerAdTypeUnknown;
    engine::ValueMap _parameters;
    bool _visible = false;
    bool _ready = false;  ///< "nothing" banners only
};

}  // namespace framework
