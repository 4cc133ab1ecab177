#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/math/Size.h"
#include "framework/ads/RatioObject.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

namespace framework {

class DiskCache;

// One house ad: a weighted promotion with a picture offered in several pixel sizes and the
// link its banner opens. The pictures are downloaded on demand into the shared disk cache
// "house_ads" (at most 5 files), keyed by the picture's URL.
//
// An ad read from the settings needs an "image_url" template and a "url" that are plain web
// addresses (http or https, see NativeHelper::isOpenableURL) and at least one valid size;
// otherwise `createWithMap` gives null. Only a download answered with status 200 whose body
// decodes as a picture (through the installed image codec) and was written to the cache counts
// as prepared. Main thread only.
class HouseAd : public engine::Ref, public RatioObject {
public:
    // Which devices an ad is meant for.
    enum DeviceType : std::int32_t {
        kHouseAdDevicePhone = 0,   ///< "phone"
        kHouseAdDeviceTablet = 1,  ///< "tablet"
        kHouseAdDeviceAny = 2,     ///< any other text, or no "device" key
    };

    // One picture size of an ad, written as width, "x", height ("320x50").
    struct HouseAdSize {
        std::string name;
        int width = 0;
        int height = 0;

        // Reads `name` into `out`: two decimal integers from 1 to kMaxImageSide joined by one
        // "x", nothing else (no sign, space or trailing text). False, with `out` unchanged,
        // for anything else.
        static bool fromName(const std::string& name, HouseAdSize& out);
        bool operator==(const HouseAdSize& other) const = default;
    };

    // What `prepare` reports: the ad, the size asked for and whether its picture is cached.
    using PrepareCallback = std::function<void(HouseAd*, const HouseAdSize&, bool success)>;

    // The name and file limit of the shared picture cache.
    static constexpr const char* kCacheName = "house_ads";
    static constexpr std::uint32_t kCacheMaxFiles = 5;
    // The largest picture body accepted, in bytes after content decoding.
    static constexpr std::size_t kMaxImageBodySize = std::size_t{4} * 1024 * 1024;
    // The largest width or height a size may name, in pixels.
    static constexpr int kMaxImageSide = 8192;
    // The text of the image URL that a size name replaces.
    static constexpr const char* kSizePlaceholder = "<size>";

    // An ad from its settings map (autoreleased), or null when the map lacks a usable
    // "image_url", "url" or size.
    static HouseAd* createWithMap(const engine::ValueMap& map);
    // "phone" and "tablet" give their types, anything else kHouseAdDeviceAny.
    static DeviceType getDeviceTypeFromString(const std::string& text);
    // The shared picture cache, created on first use and kept for the process; null when it
    // cannot be made (logged).
    static DiskCache* getCache();
    // Drops the shared cache (between tests, or when the writable folder changes); the next
    // `getCache` makes it again in the writable folder of that moment.
    static void destroyCache();

    ~HouseAd() override;

    // The ad's weight among the ads of its set (1 unless set).
    int getRatio() const override;
    virtual void setRatio(int ratio);
    // The picture URL template ("<size>" stands for the size name).
    virtual const std::string& getImageUrl() const;
    virtual void setImageUrl(const std::string& imageUrl);
    // The link the banner opens.
    virtual const std::string& getUrl() const;
    virtual void setUrl(const std::string& url);
    // The picture sizes, in settings order.
    virtual const std::vector<HouseAdSize>& getSizes() const;
    // Which devices the ad is meant for.
    virtual DeviceType getDeviceType() const;
    virtual void setDeviceType(DeviceType type);
    // Whether a download for the ad is running.
    virtual bool getIsPreparing() const;
    // Reads the settings map (see the class comment); false when the ad is not usable.
    virtual bool initWithMap(const engine::ValueMap& map);

    // The picture URL for `size`: the template with its first "<size>" replaced by the size
    // name (unchanged without one).
    std::string getImageUrlForSize(const HouseAdSize& size) const;
    // Whether the picture for `size` is in the cache.
    bool isReady(const HouseAdSize& size) const;
    // The cached picture file for `size`, or "" when it is not cached.
    std::string getImagePathForSize(const HouseAdSize& size) const;
    // The size that suits a window of `windowPixels`: among the sizes of the window's
    // orientation (all sizes when none has it), the largest that fits strictly inside the
    // window, else the smallest; ties keep the earlier size. An ad always has a size.
    HouseAdSize getBestSize(const engine::Size& windowPixels) const;
    // Makes the picture for `size` ready. False when a download is already running. With the
    // picture cached, calls `callback` (ad, size, true) at once; otherwise downloads it and
    // calls `callback` once with the outcome in the frame that receives the answer.
    bool prepare(const HouseAdSize& size, PrepareCallback callback);

protected:
    HouseAd() = default;

private:
    // Handles the download's answer: stores a good picture and reports the outcome.
    void onImageResponse(const HouseAdSize& size, engine::HttpResponse* response);
    // Whether `response` carries a picture worth keeping; logs why not.
    static bool isUsablePicture(const std::string& url, engine::HttpResponse* response);

    int _ratio = 1;
    std::string _imageUrl;
    std::string _url;
    std::vector<HouseAdSize> _sizes;
    DeviceType _deviceType = kHouseAdDeviceAny;
    bool _isPreparing = false;
    PrepareCallback _prepareCallback;
};

}  // namespace framework
