/*
 * Turns a settings map into lists of ads by language and draws one ad from them. Loading drops
 * malformed entries and empty languages, so the lookup can treat a missing key as "no ads here".
 * The getRandomAd overloads only fill in the device's language and kind; getRandomAdForDevice
 * picks the list, filters it and leaves the weighted draw to chooseByRatio.
 */
#include "framework/ads/HouseAdSet.h"

#include <vector>

#include "engine/platform/Device.h"
#include "framework/ads/RatioChoice.h"
#include "framework/services/NativeHelper.h"

namespace framework {

HouseAdSet* HouseAdSet::createWithMap(const engine::ValueMap& map) {
    auto* set = new HouseAdSet();
    if (!set->initWithMap(map)) {
        delete set;
        return nullptr;
    }
    set->autorelease();
    return set;
}

HouseAdSet::~HouseAdSet() = default;

const HouseAdSet::AdsData& HouseAdSet::getAdsData() const {
    return _adsData;
}

bool HouseAdSet::initWithMap(const engine::ValueMap& map) {
    _adsData.clear();
    for (const auto& [language, list] : map) {
        if (list.getType() != engine::Value::Type::VECTOR) {
            continue;
        }
        engine::Vector<HouseAd*> ads;
        for (const engine::Value& entry : list.asValueVector()) {
            if (entry.getType() != engine::Value::Type::MAP) {
                continue;
            }
            if (HouseAd* ad = HouseAd::createWithMap(entry.asValueMap())) {
                ads.pushBack(ad);
            }
        }
        // An empty list must not be stored: getRandomAdForDevice falls back only when the key is
        // absent.
        if (ads.size() > 0) {
            _adsData[language] = ads;
        }
    }
    return !_adsData.empty();
}

HouseAd* HouseAdSet::getRandomAd(const std::string& language,
                                 const std::string& fallbackLanguage) const {
    return getRandomAdForDevice(language, fallbackLanguage,
                                NativeHelper::getInstance()->isTablet());
}

HouseAd* HouseAdSet::getRandomAd() const {
    return getRandomAd(engine::Device::getCurrentLanguageCode(), kFallbackLanguage);
}

HouseAd* HouseAdSet::getRandomAdForDevice(const std::string& language,
                                          const std::string& fallbackLanguage,
                                          bool isTablet) const {
    auto found = _adsData.find(language);
    if (found == _adsData.end()) {
        found = _adsData.find(fallbackLanguage);
    }
    if (found == _adsData.end()) {
        return nullptr;
    }
    // Only the opposite kind is ruled out, so an ad with any other device type stays eligible on
    // both.
    const HouseAd::DeviceType excluded =
        isTablet ? HouseAd::kHouseAdDevicePhone : HouseAd::kHouseAdDeviceTablet;
    std::vector<HouseAd*> eligible;
    for (HouseAd* ad : found->second) {
        if (ad->getDeviceType() != excluded) {
            eligible.push_back(ad);
        }
    }
    // An empty list sums to weight 0 and gives null. The pointers are borrowed from _adsData.
    return chooseByRatio(eligible);
}

}  // namespace framework
