#pragma once

namespace framework {

// The outcome of an ad request, as every ad listener of the framework receives it. The
// ad-network plugins report numeric codes; `AdProvider::adResultFromPluginResult` maps them.
enum AdResult {
    kAdResultLoaded = 0,        // an ad finished loading and can be shown (plugin code 0)
    kAdResultShown = 1,         // an ad or a placeholder action was shown (plugin code 1)
    kAdResultDismissed = 2,     // the ad was closed (plugin code 2)
    kAdResultStarted = 3,       // an ad started over the game (plugin code 100)
    kAdResultRewarded = 4,      // the reward of a rewarded ad was earned (plugin code 101)
    kAdResultNetworkError = 5,  // a network error (plugin code 5)
    kAdResultFailed = 6,        // the ad could not be obtained (plugin code 6)
    kAdResultUnknown = 7,       // any other plugin code
};

}  // namespace framework
