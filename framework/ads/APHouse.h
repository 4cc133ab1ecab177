#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/textures/Texture2D.h"
#include "framework/ads/AdProvider.h"
#include "framework/ads/HouseAd.h"
#include "framework/ads/HouseAdSet.h"

namespace framework {

// The provider of the maker's own full-screen ads ("House"). Action sets use it like any
// network: an "ad" action with "provider" "House", "ad_id" the house-ad set's name and
// "ad_type" "inter". The sets come from the "house" map of the ad settings (`reloadData`).
//
// A preload draws an ad of the set, picks its best picture size for the window and has the
// picture downloaded into the disk cache; the set name is loaded once the picture is stored
// (at once when it already was). Presenting loads the cached picture and hands the ad's link
// and the texture to the on-present callback, which shows the panel. Each preload ends in
// exactly one outcome: loaded, or failed; an answer for a preload that a reload or a newer
// preload of the set has replaced is dropped. Main thread only.
class APHouse : public AdProvider {
public:
    // The provider's registry name.
    static const std::string NAME;

    // Shows a house ad: its link and its picture; returns whether it was shown.
    using OnPresentHouseAd = std::function<bool(const std::string& url, engine::Texture2D*)>;

    // The ad a set name has been preloaded with, and the picture size chosen for it.
    struct HouseAdPreloadInfo {
        engine::RefPtr<HouseAd> ad;
        HouseAd::HouseAdSize size;
        std::uint64_t serial = 0;  ///< tells this preload apart from earlier ones of the set
    };

    // A provider with no sets (autoreleased).
    static APHouse* create();

    ~APHouse() override;

    // Sets the name and the supported type (interstitial); house ads need no plugin.
    virtual bool init();

    // Replaces the sets with those of the "house" map of `adSettings` (a map of set name to
    // set map; entries that are not maps or keep no valid ad are dropped) and forgets every
    // preload. Logs "House ads loaded" when the map was read.
    void reloadData(const engine::ValueMap& adSettings);

    // Draws an ad of the set `identifier` and prepares its picture; false without such a set,
    // without an eligible ad, or when the drawn ad is still downloading. With `autoshow` the
    // ad is presented as soon as it is ready. Position, size and margins are not used.
    bool preloadAd(int adType, const std::string& identifier, bool autoshow, AdsPosition position,
                   const engine::Size& size, const engine::Vec4& margins) override;
    // Presents the loaded ad of the set `identifier`; false when none is loaded or it could
    // not be shown (see presentHouseAd).
    bool presentAd(int adType, const std::string& identifier) override;
    // House ads close themselves: always false (logged).
    bool dismissAd(int adType, const std::string& identifier) override;

    // Shows `ad` at `size` for the set `identifier`: loads the cached picture and calls the
    // on-present callback, then reports shown. When the picture cannot be loaded (the cached
    // file is gone or damaged) the file is dropped from the cache; when it cannot be loaded or
    // nothing shows it, failed is reported and the answer is false.
    bool presentHouseAd(HouseAd* ad, const HouseAd::HouseAdSize& size,
                        const std::string& identifier);

    const OnPresentHouseAd& getOnPresentHouseAd() const { return _onPresentHouseAd; }
    void setOnPresentHouseAd(OnPresentHouseAd callback) { _onPresentHouseAd = std::move(callback); }

    // The sets by name.
    const std::map<std::string, engine::RefPtr<HouseAdSet>>& getHouseAdSets() const {
        return _houseAdSets;
    }
    // The running and finished preloads by set name.
    const std::map<std::string, HouseAdPreloadInfo>& getHouseAdPreloadInfo() const {
        return _preloadInfo;
    }

    // Records that the set `identifier` is preloaded with `ad` at `size` (replacing, and
    // unloading, an earlier preload of it); returns the new preload's serial.
    std::uint64_t addHouseAdPreloadInfo(const std::string& identifier, HouseAd* ad,
                                        const HouseAd::HouseAdSize& size);
    // Forgets the preload of the set `identifier`, which is then not loaded.
    void removeHouseAdPreloadInfo(const std::string& identifier);
    // Forgets every preload.
    void cleanHouseAdPreloadInfo();

protected:
    APHouse();

private:
    // What a preload's `prepare` reports, for the preload numbered `serial`.
    void onAdPrepared(const std::string& identifier, std::uint64_t serial, bool success);

    OnPresentHouseAd _onPresentHouseAd;
    std::map<std::string, engine::RefPtr<HouseAdSet>> _houseAdSets;
    std::map<std::string, HouseAdPreloadInfo> _preloadInfo;
    std::uint64_t _nextSerial = 1;
    // Lives as long as the provider; downloads hold it weakly, so an answer that arrives after
    // the provider is gone is dropped.
    std::shared_ptr<APHouse*> _self;
};

}  // namespace framework
