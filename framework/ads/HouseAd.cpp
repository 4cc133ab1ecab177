/*
 * Reads a promotion from the settings, picks the picture size for a window and downloads that
 * picture into a disk cache shared by all ads. The picture's address, built from the template and
 * the size name, is both the download target and the cache key, so readiness is a cache lookup and
 * not a flag in the ad. A caller usually takes a size from getBestSize, passes it to prepare and,
 * once the callback reports success, asks for the file path. Each ad runs one download at a time.
 */
#include "framework/ads/HouseAd.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/Image.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "framework/ads/AdSettingsNumbers.h"
#include "framework/ads/AdSettingsText.h"
#include "framework/services/NativeHelper.h"
#include "framework/settings/DiskCache.h"

namespace framework {

namespace {

// One side of a size name: a strict decimal integer (no sign, no spaces) from 1 to
// HouseAd::kMaxImageSide.
bool parseSide(std::string_view text, int& out) {
    // The empty test has to come first, since front() on an empty view is undefined.
    if (text.empty() || text.front() == '-') {
        return false;
    }
    const std::optional<long long> value = parseStrictInteger(std::string(text));
    if (!value || *value < 1 || *value > HouseAd::kMaxImageSide) {
        return false;
    }
    out = static_cast<int>(*value);
    return true;
}

bool isLandscape(int width, int height) {
    // A square counts as landscape, for pictures and, by the same comparison in getBestSize, for
    // windows.
    return width >= height;
}

long long areaOf(const HouseAd::HouseAdSize& size) {
    // The cast comes before the multiplication, so the product is computed in 64 bits.
    return static_cast<long long>(size.width) * size.height;
}

}  // namespace

bool HouseAd::HouseAdSize::fromName(const std::string& name, HouseAdSize& out) {
    const std::size_t x = name.find('x');
    if (x == std::string::npos) {
        return false;
    }
    int width = 0;
    int height = 0;
    const std::string_view text(name);
    // "320x50" splits at index 3 into "320" and "50". "320x50x2" leaves "50x2", which is no
    // integer, and "320x" leaves an empty second part; both are refused.
    if (!parseSide(text.substr(0, x), width) || !parseSide(text.substr(x + 1), height)) {
        return false;
    }
    out = HouseAdSize{name, width, height};
    return true;
}

HouseAd* HouseAd::createWithMap(const engine::ValueMap& map) {
    auto* ad = new HouseAd();
    if (!ad->initWithMap(map)) {
        delete ad;
        return nullptr;
    }
    ad->autorelease();
    return ad;
}

HouseAd::DeviceType HouseAd::getDeviceTypeFromString(const std::string& text) {
    if (text == "phone") {
        return kHouseAdDevicePhone;
    }
    if (text == "tablet") {
        return kHouseAdDeviceTablet;
    }
    return kHouseAdDeviceAny;
}

namespace {

// The shared picture cache, kept for the process: the pictures outlive every ad and reload.
engine::RefPtr<DiskCache>& sharedCache() {
    // Returned by reference so that getCache and destroyCache can replace the one pointer held
    // here.
    static engine::RefPtr<DiskCache> cache;
    return cache;
}

}  // namespace

void HouseAd::destroyCache() {
    sharedCache() = nullptr;
}

DiskCache* HouseAd::getCache() {
    engine::RefPtr<DiskCache>& cache = sharedCache();
    // A failed creation leaves the pointer empty, so the next call tries again and logs again if
    // it fails.
    if (!cache) {
        cache = DiskCache::createWithMaxFilesCount(kCacheName, kCacheMaxFiles);
        if (!cache) {
            engine::log("House ads: the picture cache \"%s\" cannot be made", kCacheName);
        }
    }
    return cache.get();
}

HouseAd::~HouseAd() = default;

int HouseAd::getRatio() const {
    return _ratio;
}
void HouseAd::setRatio(int ratio) {
    _ratio = ratio;
}
const std::string& HouseAd::getImageUrl() const {
    return _imageUrl;
}
void HouseAd::setImageUrl(const std::string& imageUrl) {
    _imageUrl = imageUrl;
}
const std::string& HouseAd::getUrl() const {
    return _url;
}
void HouseAd::setUrl(const std::string& url) {
    _url = url;
}
const std::vector<HouseAd::HouseAdSize>& HouseAd::getSizes() const {
    return _sizes;
}
HouseAd::DeviceType HouseAd::getDeviceType() const {
    return _deviceType;
}
void HouseAd::setDeviceType(DeviceType type) {
    _deviceType = type;
}
bool HouseAd::getIsPreparing() const {
    return _isPreparing;
}

bool HouseAd::initWithMap(const engine::ValueMap& map) {
    const auto ratio = map.find("ratio");
    _ratio = ratio == map.end() ? 1 : ratio->second.asInt();
    _imageUrl = adSettingsString(map, "image_url");
    _url = adSettingsString(map, "url");
    _deviceType = getDeviceTypeFromString(adSettingsString(map, "device"));
    _sizes.clear();
    // Entries that are not texts or not valid sizes are skipped; the ad fails only when no size is
    // left. The order is kept because getBestSize settles ties by it.
    const auto sizes = map.find("sizes");
    if (sizes != map.end() && sizes->second.getType() == engine::Value::Type::VECTOR) {
        for (const engine::Value& entry : sizes->second.asValueVector()) {
            HouseAdSize size;
            if (entry.getType() == engine::Value::Type::STRING &&
                HouseAdSize::fromName(entry.asString(), size)) {
                _sizes.push_back(size);
            }
        }
    }
    // Both addresses reach the network or the browser: anything but a plain web address
    // (file:, javascript:, an option-like "-...") is refused here, once, for the whole ad.
    if (_imageUrl.empty() || _url.empty() || _sizes.empty() ||
        !NativeHelper::isOpenableURL(_imageUrl) || !NativeHelper::isOpenableURL(_url)) {
        return false;
    }
    // The first valid ad creates the shared cache, which eviction then keeps at its limit.
    getCache();
    return true;
}

std::string HouseAd::getImageUrlForSize(const HouseAdSize& size) const {
    std::string url = _imageUrl;
    // With size 320x50, a template ending in the placeholder plus ".png" gives "320x50.png" there.
    // A template without the placeholder gives one address for all sizes, so a picture stored for
    // one size makes the others ready too.
    const std::size_t at = url.find(kSizePlaceholder);
    if (at != std::string::npos) {
        url.replace(at, std::char_traits<char>::length(kSizePlaceholder), size.name);
    }
    return url;
}

bool HouseAd::isReady(const HouseAdSize& size) const {
    DiskCache* cache = getCache();
    return cache && cache->containsItem(getImageUrlForSize(size));
}

std::string HouseAd::getImagePathForSize(const HouseAdSize& size) const {
    // Besides giving "" for a missing picture, this test ensures the cache exists before it is
    // used below.
    if (!isReady(size)) {
        return {};
    }
    return getCache()->getItemPath(getImageUrlForSize(size));
}

HouseAd::HouseAdSize HouseAd::getBestSize(const engine::Size& windowPixels) const {
    const bool landscapeWindow = windowPixels.width >= windowPixels.height;
    // Holds pointers into `_sizes`, which stays unchanged during the call.
    std::vector<const HouseAdSize*> candidates;
    for (const HouseAdSize& size : _sizes) {
        if (isLandscape(size.width, size.height) == landscapeWindow) {
            candidates.push_back(&size);
        }
    }
    if (candidates.empty()) {
        for (const HouseAdSize& size : _sizes) {
            candidates.push_back(&size);
        }
    }
    const HouseAdSize* largestFitting = nullptr;
    const HouseAdSize* smallest = nullptr;
    for (const HouseAdSize* size : candidates) {
        // For a 1080 by 1920 window and sizes 320x50, 640x960 and 1080x1920, the first is dropped
        // as landscape and the last fails because 1080 is not below 1080, so 640x960 is chosen.
        const bool fits = static_cast<float>(size->width) < windowPixels.width &&
                          static_cast<float>(size->height) < windowPixels.height;
        // The strict comparisons here and below keep the earlier size when two areas are equal.
        if (fits && (!largestFitting || areaOf(*size) > areaOf(*largestFitting))) {
            largestFitting = size;
        }
        if (!smallest || areaOf(*size) < areaOf(*smallest)) {
            smallest = size;
        }
    }
    if (largestFitting) {
        return *largestFitting;
    }
    // The empty size, 0 by 0 without a name, is returned only when the ad has no sizes, which
    // initWithMap rules out for a usable ad.
    return smallest ? *smallest : HouseAdSize{};
}

bool HouseAd::prepare(const HouseAdSize& size, PrepareCallback callback) {
    // Tested before the cache, so even a cached size is refused while another one is downloading.
    // The refused callback is not kept and is not called.
    if (_isPreparing) {
        return false;
    }
    if (isReady(size)) {
        if (callback) {
            // Runs before prepare returns, so a caller has to be ready for the callback inside its
            // own call.
            callback(this, size, true);
        }
        return true;
    }
    // The callback and the flag are in place before the request is sent, because onImageResponse
    // relies on both.
    _prepareCallback = std::move(callback);
    _isPreparing = true;
    // The completion holds the ad until the answer arrives (or the client drops the request).
    engine::RefPtr<HouseAd> self(this);
    engine::HttpRequest* request = engine::HttpRequest::create(
        getImageUrlForSize(size),
        [self, size](engine::HttpClient*, engine::HttpResponse* response) {
            self->onImageResponse(size, response);
        });
    // The limit is 4 * 1024 * 1024 = 4194304 bytes and has to be set before the request is sent.
    request->setMaxBodySize(kMaxImageBodySize);
    engine::HttpClient::getInstance()->send(request);
    return true;
}

bool HouseAd::isUsablePicture(const std::string& url, engine::HttpResponse* response) {
    if (response->getResponseCode() != 200) {
        engine::log("House ad picture %s not loaded: status %ld %s", url.c_str(),
                    response->getResponseCode(), response->getErrorText().c_str());
        return false;
    }
    engine::ImageCodec* codec = engine::Platform::getImageCodec();
    if (!codec) {
        engine::log("House ad picture %s not kept: no image codec is installed", url.c_str());
        return false;
    }
    const std::vector<char>& body = response->getResponseData();
    // The codec takes unsigned bytes while the response holds chars, hence the copy.
    const std::vector<std::uint8_t> bytes(body.begin(), body.end());
    engine::Image image;
    std::string error;
    // Decoding serves only as a test, catching for instance an error page sent with status 200.
    // The decoded image is discarded, and onImageResponse stores the original bytes.
    if (!codec->decode(bytes, image, error) || !image.isValid()) {
        engine::log("House ad picture %s not kept: the body is not a picture (%s)", url.c_str(),
                    error.c_str());
        return false;
    }
    return true;
}

void HouseAd::onImageResponse(const HouseAdSize& size, engine::HttpResponse* response) {
    // Cleared before the callback runs; otherwise a prepare called from it would be refused.
    _isPreparing = false;
    const std::string url = getImageUrlForSize(size);
    bool stored = false;
    if (isUsablePicture(url, response)) {
        DiskCache* cache = getCache();
        const std::vector<char>& body = response->getResponseData();
        stored = cache && cache->setItemData(url, body.data(), body.size(), true);
        if (!stored) {
            engine::log("House ad picture %s not kept: the cache could not store it", url.c_str());
        }
    }
    // Taken out first: the callback may start the next preparation of this ad.
    PrepareCallback callback = std::move(_prepareCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. This comes
    // before the call, because clearing afterwards could erase a callback set by a new prepare.
    _prepareCallback = nullptr;
    if (callback) {
        callback(this, size, stored);
    }
}

}  // namespace framework
