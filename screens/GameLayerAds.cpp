// The game screen's ads: the banner "level", the rewarded video that earns a hint, and the
// ad states that pause the round.
#include "screens/GameLayer.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/math/Vec4.h"
#include "framework/ads/AdTypes.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/BannerAd.h"
#include "framework/services/AnalyticsManager.h"
#include "game/Game.h"

namespace crumbleton {

namespace {

Game* game() {
    return Game::getInstance();
}

// The height is worked out from the width by the framework's banner ratio, so changing
// kBannerWidth alone keeps the proportions.
engine::Size bannerSize() {
    return engine::Size(GameLayer::kBannerWidth, GameLayer::kBannerWidth * framework::kBannerRatio);
}

}  // namespace

// A loaded video is presented at once; otherwise a load is requested that shows the video when it
// arrives. Only an accepted request marks the video as wanted and starts the timeout, so a refused
// one leaves no timer behind.
void GameLayer::askForRewardedVideo() {
    // A reward left from an earlier video must not pay out when this one is dismissed.
    _rewardEarned = false;
    framework::AdsManager* ads = framework::AdsManager::getInstance();
    framework::AdProvider* video = ads->getProviderWithName(kRewardedVideoProvider);
    if (video == nullptr) {
        return;
    }
    // The true passed to preloadAd asks for the show to follow the load; preloadRewardedVideo
    // passes false there and only fills the stock.
    const bool asked = video->isAdLoaded(kRewardedVideoIdentifier)
                           ? video->presentAd(framework::kAdProviderAdTypeRewardedVideo,
                                              kRewardedVideoIdentifier)
                           : video->preloadAd(framework::kAdProviderAdTypeRewardedVideo,
                                              kRewardedVideoIdentifier, true, kBannerPosition,
                                              engine::Size(), engine::Vec4());
    if (!asked) {
        return;
    }
    // The round waits for the video, but not for ever: one that never starts lets it go on.
    _videoWanted = true;
    scheduleOnce(
        [this](float) {
            // The video started or the request ended in the meantime, so there is nothing left to
            // give up on.
            if (!_videoWanted) {
                return;
            }
            engine::log("GameLayer: the rewarded video did not start; the round goes on");
            if (framework::AdProvider* provider =
                    framework::AdsManager::getInstance()->getProviderWithName(
                        kRewardedVideoProvider)) {
                // Withdrawn before the round resumes, or a late load could still open the video
                // over running play.
                provider->cancelAutoshow(kRewardedVideoIdentifier);
            }
            endRewardedVideo();
        },
        kRewardedVideoStartTimeout, kRewardedVideoTimeoutKey);
}

// The common end for a timeout, a dismissal and a failure. Both flags are down before
// resumeRoundIfFree runs, and the timer is removed so that it cannot cut short a later request.
void GameLayer::endRewardedVideo() {
    _videoWanted = false;
    _videoShowing = false;
    unschedule(kRewardedVideoTimeoutKey);
    resumeRoundIfFree();
}

void GameLayer::initAds() {
    if (_adsStarted) {
        return;
    }
    _adsStarted = true;
    // The listener goes in before the two preloads, so a report made during them is heard. It
    // captures the bare layer, so stopAds has to remove it before the layer goes.
    framework::AdsManager::getInstance()->getOnChangeState().add(
        kAdsListenerKey, [this](const std::string& provider, framework::AdResult result,
                                const std::string& identifier) {
            onAdStateChanged(provider, result, identifier);
        });
    preloadRewardedVideo();
    preloadBanner();
}

// Undoes initAds and lets it run again; a second call in a row does nothing.
void GameLayer::stopAds() {
    if (!_adsStarted) {
        return;
    }
    _adsStarted = false;
    framework::AdsManager* ads = framework::AdsManager::getInstance();
    ads->hideBanner(kBannerPlace);
    ads->getOnChangeState().remove(kAdsListenerKey);
}

void GameLayer::preloadRewardedVideo() {
    framework::AdsManager::getInstance()->preloadAd(
        kRewardedVideoProvider, framework::kAdProviderAdTypeRewardedVideo,
        kRewardedVideoIdentifier, false, kBannerPosition, engine::Size(), engine::Vec4());
}

void GameLayer::preloadBanner() {
    framework::AdsManager::getInstance()->preloadBanner(kBannerPlace, false, kBannerPosition,
                                                        bannerSize(), engine::Vec4());
}

// Drops the current banner and asks for a new one, which onAdStateChanged presents once it is
// ready.
void GameLayer::reinitBanner() {
    framework::AdsManager::getInstance()->hideBanner(kBannerPlace);
    preloadBanner();
}

void GameLayer::onAdStateChanged(const std::string& provider, framework::AdResult result,
                                 const std::string& identifier) {
    // Kept alive through whatever the listener starts.
    engine::RefPtr<GameLayer> self(this);
    // Handled before the pause below, so for a wanted video _videoShowing is already true when
    // actionMenu runs.
    if (provider == kRewardedVideoProvider) {
        onRewardedVideoStateChanged(result, identifier);
    }
    if (result == framework::kAdResultStarted && game()->getIsActive()) {
        // An ad over a running round: pause it, as the back key does.
        actionMenu(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    }
    framework::AdsManager* ads = framework::AdsManager::getInstance();
    // Checked on every report, whichever ad sent it, since readiness is asked of the manager and
    // not read from the arguments.
    if (ads->isBannerReady(kBannerPlace)) {
        ads->presentBanner(kBannerPlace);
    }
}

// The reward is noted when it is reported but paid only on dismissal. Started, Rewarded, Dismissed
// gives one hint; Started, Dismissed gives none.
void GameLayer::onRewardedVideoStateChanged(framework::AdResult result,
                                            const std::string& identifier) {
    switch (result) {
        case framework::kAdResultLoaded:
            // With no hint left, a loaded video is a hint the player can earn.
            if (identifier == kRewardedVideoIdentifier && game()->getHints() == 0) {
                _hintButton->setEnabled(true);
            }
            break;
        case framework::kAdResultStarted:
            // A start nobody asked for leaves the flags and the timer alone.
            if (_videoWanted) {
                _videoWanted = false;
                _videoShowing = true;
                unschedule(kRewardedVideoTimeoutKey);
            }
            break;
        case framework::kAdResultRewarded:
            _rewardEarned = true;
            break;
        case framework::kAdResultDismissed:
            if (_rewardEarned) {
                framework::AnalyticsManager::getInstance()->logEvent(
                    framework::kAnalyticsCategoryApplication, kEventGetHintDone);
                // The callback captures nothing from the layer and reaches the game through its
                // singleton.
                scheduleOnce([](float) { game()->updateHints(1); }, kGiveHintDelay, kGiveHintKey);
                // Cleared at once, so one reward cannot give two hints.
                _rewardEarned = false;
            }
            endRewardedVideo();
            // The shown video is used up, so the next one is loaded ahead of the next request.
            preloadRewardedVideo();
            break;
        case framework::kAdResultNetworkError:
        case framework::kAdResultFailed:
            // A video that was wanted and cannot come: the round goes on.
            if (_videoWanted || _videoShowing) {
                endRewardedVideo();
            }
            break;
        default:
            break;
    }
}

}  // namespace crumbleton
