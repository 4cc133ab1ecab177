#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"
#include "framework/ads/HouseAd.h"

namespace framework {

// The house ads of one set, grouped by language code ("en", "de", ...). A random ad is drawn
// by weight among the ads of the device's language (or of "en" when that language has none)
// that suit the device (phone, tablet or any). Main thread only.
class HouseAdSet : public engine::Ref {
public:
    // Language code -> the valid ads of that language, in settings order.
    using AdsData = std::map<std::string, engine::Vector<HouseAd*>>;

    // The language used when the device's has no ads.
    static constexpr const char* kFallbackLanguage = "en";

    // A set from its settings map (language -> list of ad maps) (autoreleased), or null when
    // no language keeps a valid ad.
    static HouseAdSet* createWithMap(const engine::ValueMap& map);

    ~HouseAdSet() override;

    // The ads by language.
    virtual const AdsData& getAdsData() const;
    // Keeps the languages whose list holds at least one valid ad; false when none remains.
    virtual bool initWithMap(const engine::ValueMap& map);

    // An ad of `language`, or of `fallbackLanguage` when `language` has none, for this device
    // (NativeHelper::isTablet); null when that list has no eligible ad or their weights sum
    // to 0. A language whose ads all suit other devices does not fall back.
    HouseAd* getRandomAd(const std::string& language, const std::string& fallbackLanguage) const;
    // The same for the device's language and "en".
    HouseAd* getRandomAd() const;
    // The choice of getRandomAd for a device that is a tablet or not.
    HouseAd* getRandomAdForDevice(const std::string& language, const std::string& fallbackLanguage,
                                  bool isTablet) const;

protected:
    HouseAdSet() = default;

private:
    AdsData _adsData;
};

}  // namespace framework
