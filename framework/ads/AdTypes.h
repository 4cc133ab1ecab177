#pragma once

namespace framework {

// The kinds of ad a provider may be asked for.
constexpr int kAdProviderAdTypeUnknown = 0;
constexpr int kAdProviderAdTypeBanner = 1;
constexpr int kAdProviderAdTypeInterstitial = 2;
constexpr int kAdProviderAdTypeVideo = 3;
constexpr int kAdProviderAdTypeRewardedVideo = 4;
// The largest ad type; a numeric ad type outside 0..kAdProviderAdTypeMax is unknown.
constexpr int kAdProviderAdTypeMax = kAdProviderAdTypeRewardedVideo;

// Where on the screen a banner goes; the values are the ad plugin's, passed through as they
// are (the game uses 1 for the bottom and 4 for the top).
using AdsPosition = int;

}  // namespace framework
