/*
 * Serves interstitials from the game's own ad sets instead of an outside network. reloadData
 * builds the sets, preloadAd picks an ad from one and starts preparing its picture, onAdPrepared
 * records the outcome, and presentAd hands the picture to the _onPresentHouseAd callback.
 * _preloadInfo links these steps: it holds one entry per identifier from the start of a preload
 * until it is presented, fails or is replaced. An entry alone does not mean ready; the loaded flag
 * tells that.
 */
#include "framework/ads/APHouse.h"

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/textures/TextureCache.h"
#include "framework/ads/AdTypes.h"
#include "framework/settings/DiskCache.h"

namespace framework {

const std::string APHouse::NAME = "House";

APHouse* APHouse::create() {
    auto* provider = new APHouse();
    if (!provider->init()) {
        delete provider;
        return nullptr;
    }
    provider->autorelease();
    return provider;
}

APHouse::APHouse()
    : AdProvider(NAME, std::vector<int>{kAdProviderAdTypeInterstitial}, {}),
      _self(std::make_shared<APHouse*>(this)) {}

APHouse::~APHouse() = default;

bool APHouse::init() {
    return true;
}

void APHouse::reloadData(const engine::ValueMap& adSettings) {
    _houseAdSets.clear();
    // Dropping the entries also makes preparations still running stale, as their callbacks no
    // longer find their serial.
    cleanHouseAdPreloadInfo();
    const auto house = adSettings.find("house");
    if (house == adSettings.end() || house->second.getType() != engine::Value::Type::MAP) {
        return;
    }
    for (const auto& [name, setMap] : house->second.asValueMap()) {
        if (setMap.getType() != engine::Value::Type::MAP) {
            continue;
        }
        // A set that cannot be built from its map is left out, and preloads naming it then fail
        // like those for an unknown name.
        if (HouseAdSet* set = HouseAdSet::createWithMap(setMap.asValueMap())) {
            _houseAdSets[name] = set;
        }
    }
    engine::log("House ads loaded");
}

bool APHouse::preloadAd(int adType, const std::string& identifier, bool autoshow, AdsPosition,
                        const engine::Size&, const engine::Vec4&) {
    const auto set = _houseAdSets.find(identifier);
    if (set == _houseAdSets.end()) {
        return false;
    }
    HouseAd* ad = set->second->getRandomAd();
    // Fails for a set that yields no ad, and for an ad whose earlier preparation is still running.
    if (!ad || ad->getIsPreparing()) {
        return false;
    }
    const HouseAd::HouseAdSize size =
        ad->getBestSize(engine::Director::getInstance()->getFrameSize());
    recordPreload(identifier, adType, autoshow);
    // The entry must exist before prepare starts: a callback that ran during the call would
    // otherwise find no matching serial and be dropped. The size is stored so that presentAd asks
    // for the same picture that was prepared.
    const std::uint64_t serial = addHouseAdPreloadInfo(identifier, ad, size);
    std::weak_ptr<APHouse*> weakSelf = _self;
    const bool started = ad->prepare(
        size, [weakSelf, identifier, serial](HouseAd*, const HouseAd::HouseAdSize&, bool ok) {
            if (const std::shared_ptr<APHouse*> self = weakSelf.lock()) {
                (*self)->onAdPrepared(identifier, serial, ok);
            }
        });
    // No answer is to be expected, so the entry and the autoshow request made above are taken back
    // here.
    if (!started) {
        removeHouseAdPreloadInfo(identifier);
        cancelAutoshow(identifier);
    }
    return started;
}

void APHouse::onAdPrepared(const std::string& identifier, std::uint64_t serial, bool success) {
    const auto info = _preloadInfo.find(identifier);
    // If an identifier is preloaded under serial 7 and again under 8, the answer for 7 finds 8 in
    // the entry and is ignored, while the one for 8 counts.
    if (info == _preloadInfo.end() || info->second.serial != serial) {
        // A reload or a newer preload of the set replaced this one; its answer means nothing.
        return;
    }
    // The listeners may drop the provider's last other holder.
    engine::RefPtr<APHouse> hold(this);
    if (success) {
        // The flag is set before the listeners run, so that one of them can present the ad
        // straight away.
        setAdLoaded(identifier, true);
        notifyStateChange(kAdResultLoaded, identifier);
    } else {
        // Cleaned up before the listeners hear of the failure, so a new preload started by one of
        // them is not wiped out afterwards.
        removeHouseAdPreloadInfo(identifier);
        cancelAutoshow(identifier);
        notifyStateChange(kAdResultFailed, identifier);
    }
    checkAutoshow(success ? kAdResultLoaded : kAdResultFailed, identifier);
}

bool APHouse::presentAd(int, const std::string& identifier) {
    const auto info = _preloadInfo.find(identifier);
    // Both checks matter: the entry already exists while the picture is still being prepared.
    if (!isAdLoaded(identifier) || info == _preloadInfo.end()) {
        return false;
    }
    // Copied because the removal below destroys the entry `info` points to. Removing it before
    // presenting means one preload is shown at most once, and a preload started by a listener
    // meanwhile keeps its own entry.
    const HouseAdPreloadInfo preload = info->second;
    removeHouseAdPreloadInfo(identifier);
    return presentHouseAd(preload.ad.get(), preload.size, identifier);
}

bool APHouse::dismissAd(int, const std::string&) {
    engine::log("Can not dismiss house ad");
    return false;
}

bool APHouse::presentHouseAd(HouseAd* ad, const HouseAd::HouseAdSize& size,
                             const std::string& identifier) {
    engine::RefPtr<APHouse> hold(this);
    const std::string imageUrl = ad->getImageUrlForSize(size);
    engine::log("PRESENTING HOUSE AD WITH URL %s", imageUrl.c_str());
    const std::string path = ad->getImagePathForSize(size);
    engine::RefPtr<engine::Texture2D> texture;
    if (!path.empty()) {
        engine::TextureCache* textures = engine::TextureCache::getInstance();
        texture = textures->addImage(path);
        // Held by the panel alone: a later download of the same picture must be read anew.
        textures->removeTextureForKey(path);
    }
    if (!texture) {
        engine::log("Failed to load house ad texture");
        // A damaged or vanished file would fail again on every later preload.
        if (DiskCache* cache = HouseAd::getCache()) {
            cache->removeItemData(imageUrl);
        }
        notifyStateChange(kAdResultFailed, identifier);
        return false;
    }
    // The local reference to the texture ends with this method, so a presenter that shows it for
    // longer has to hold its own. A missing callback and one that returns false both count as a
    // failure.
    if (!_onPresentHouseAd || !_onPresentHouseAd(ad->getUrl(), texture.get())) {
        engine::log("House ad %s was not shown: nothing presents house ads", imageUrl.c_str());
        notifyStateChange(kAdResultFailed, identifier);
        return false;
    }
    notifyStateChange(kAdResultShown, identifier);
    return true;
}

std::uint64_t APHouse::addHouseAdPreloadInfo(const std::string& identifier, HouseAd* ad,
                                             const HouseAd::HouseAdSize& size) {
    // Removing first, instead of just overwriting, clears the loaded flag that belonged to the
    // replaced picture.
    removeHouseAdPreloadInfo(identifier);
    const std::uint64_t serial = _nextSerial++;
    _preloadInfo[identifier] = HouseAdPreloadInfo{ad, size, serial};
    return serial;
}

void APHouse::removeHouseAdPreloadInfo(const std::string& identifier) {
    // The flag changes only if there was an entry, so a call for an unknown identifier has no
    // effect.
    if (_preloadInfo.erase(identifier) > 0) {
        setAdLoaded(identifier, false);
    }
}

void APHouse::cleanHouseAdPreloadInfo() {
    for (const auto& [identifier, info] : _preloadInfo) {
        setAdLoaded(identifier, false);
    }
    _preloadInfo.clear();
}

}  // namespace framework
