/*
 * Turns the string map of an ad call into one common request, whichever keys the network uses. The
 * mode is read the same way for every dialect, while the identifier and kind follow the dialect's
 * own keys. Only an AdMob banner carries a size and margins; in other requests they stay zero. Bad
 * input raises no error: it shows as an unknown mode or kind, an empty identifier or a zero
 * number, which the caller has to check.
 */
#include "plugins/desktop/AdNetworkRequest.h"

#include <cmath>
#include <cstdlib>

namespace plugins {

namespace {

// Callers cannot tell a missing key from one with empty text.
std::string valueOf(const engine::PluginStringMap& parameters, const char* key) {
    const auto found = parameters.find(key);
    return found == parameters.end() ? std::string() : found->second;
}

// A size or margin in pixels: a finite number of at least 0, else 0.
float pixelsOf(const engine::PluginStringMap& parameters, const char* key) {
    const std::string text = valueOf(parameters, key);
    if (text.empty()) {
        return 0.0f;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so an end before the end of the text
    // marks leftovers: "320px" gives 0, not 320. Numbers above a million count as 0 too.
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0 ||
        value > 1.0e6) {
        return 0.0f;
    }
    return static_cast<float>(value);
}

// The comparison is exact, capitals included: "Preload" gives kUnknown.
AdRequestMode modeOf(const engine::PluginStringMap& parameters) {
    const std::string mode = valueOf(parameters, "AdMode");
    if (mode == "preload") {
        return AdRequestMode::kPreload;
    }
    if (mode == "present") {
        return AdRequestMode::kPresent;
    }
    return AdRequestMode::kUnknown;
}

}  // namespace

AdNetworkRequest AdNetworkRequest::read(AdNetworkDialect dialect,
                                        const engine::PluginStringMap& parameters) {
    AdNetworkRequest request;
    request.mode = modeOf(parameters);
    switch (dialect) {
        case AdNetworkDialect::kAdMob: {
            request.identifier = valueOf(parameters, "AdUnit");
            // Any type but the two below leaves the kind at kUnknown, though the identifier is
            // already filled.
            const std::string type = valueOf(parameters, "AdType");
            if (type == "banner") {
                request.kind = AdCreativeKind::kBanner;
                request.sizePixels = engine::Size(pixelsOf(parameters, "Width"),
                                                  pixelsOf(parameters, "Height"));
                request.marginsPixels.top = pixelsOf(parameters, "MarginTop");
                request.marginsPixels.right = pixelsOf(parameters, "MarginRight");
                request.marginsPixels.bottom = pixelsOf(parameters, "MarginBottom");
                request.marginsPixels.left = pixelsOf(parameters, "MarginLeft");
            } else if (type == "interstitial") {
                request.kind = AdCreativeKind::kInterstitial;
            }
            break;
        }
        case AdNetworkDialect::kLeadBolt:
            request.identifier = valueOf(parameters, "Placement");
            // A missing placement also ends as an interstitial, so this dialect never yields
            // kUnknown as its kind.
            request.kind = request.identifier == "video" ? AdCreativeKind::kRewardedVideo
                                                         : AdCreativeKind::kInterstitial;
            break;
        case AdNetworkDialect::kUnityAds:
            request.identifier = valueOf(parameters, "AdType");
            // Here too a missing type still gets a kind, the plain video, and the type itself
            // serves as the identifier.
            request.kind = request.identifier == "rewarded_video" ? AdCreativeKind::kRewardedVideo
                                                                  : AdCreativeKind::kVideo;
            break;
    }
    return request;
}

const char* adNetworkPluginName(AdNetworkDialect dialect) {
    switch (dialect) {
        case AdNetworkDialect::kAdMob:
            return "PluginAdMob";
        case AdNetworkDialect::kLeadBolt:
            return "PluginLeadBolt";
        case AdNetworkDialect::kUnityAds:
            return "PluginUnityAds";
    }
    // Reached only by a number outside the enumerators. With no default label, compilers can warn
    // when a new dialect lacks its case.
    return "";
}

const char* adCreativeKindName(AdCreativeKind kind) {
    switch (kind) {
        case AdCreativeKind::kBanner:
            return "banner";
        case AdCreativeKind::kInterstitial:
            return "interstitial";
        case AdCreativeKind::kVideo:
            return "video";
        case AdCreativeKind::kRewardedVideo:
            return "rewarded video";
        // Leaves the switch to share the final return with numbers outside the enumerators.
        case AdCreativeKind::kUnknown:
            break;
    }
    return "unknown";
}

}  // namespace plugins
