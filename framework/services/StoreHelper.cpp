/*
 * Builds store links from the current store and a set of app identifiers. The store is one
 * process-wide value that starts from the build setting, while the identifiers belong to the
 * instance and have to be set, usually through `initialize`, before `getURL` gives complete links.
 * The methods read and write the identifiers through virtual accessors, so a subclass can supply
 * its own values. Whatever has no link of its own ends at the default URL.
 */
#include "framework/services/StoreHelper.h"

#include "engine/platform/Device.h"
#include "framework/services/BuildConfig.h"

namespace framework {

namespace {

// Returns a reference so that `setCurrentStore` can write through it. The build setting is read on
// the first call only; later calls see the last store set.
StoreHelper::Store& currentStore() {
    static StoreHelper::Store store = static_cast<StoreHelper::Store>(build::kStore);
    return store;
}

}  // namespace

StoreHelper* StoreHelper::getInstance() {
    static StoreHelper* instance = new StoreHelper();
    return instance;
}

StoreHelper::Store StoreHelper::getCurrentStore() { return currentStore(); }

void StoreHelper::setCurrentStore(Store store) { currentStore() = store; }

std::string StoreHelper::getCurrentStoreName() const {
    switch (getCurrentStore()) {
        case kStoreAppStore:
            return "AppStore";
        case kStoreGooglePlay:
            return "Google Play";
        case kStoreAmazon:
            return "Amazon Appstore";
        case kStoreUnknown:
            break;
    }
    // Also reached for a value outside the enum, which the cast from the build setting does not
    // rule out.
    return "Unknown";
}

bool StoreHelper::supportsGameServices() {
    const Store store = getCurrentStore();
    return store == kStoreAppStore || store == kStoreGooglePlay;
}

void StoreHelper::initialize(const std::string& bundleId, const std::string& appStoreAppId,
                             const std::string& appStorePublisherName,
                             const std::string& googlePlayPublisherName,
                             const std::string& appHomePage,
                             const std::string& appHomePageLocalePlaceholder,
                             const std::string& defaultUrl) {
    setBundleId(bundleId);
    setAppStoreAppId(appStoreAppId);
    setAppStorePublisherName(appStorePublisherName);
    setGooglePlayPublisherName(googlePlayPublisherName);
    setAppHomePage(appHomePage);
    setAppHomePageLocalePlaceholder(appHomePageLocalePlaceholder);
    setDefaultURL(defaultUrl);
}

std::string StoreHelper::getURL(int kind) const {
    if (kind == kURLHomePage) {
        std::string page = getAppHomePage();
        if (page.empty()) {
            // Calls itself once at most, since the web page kind does not enter this branch.
            return getURL(kURLWebPage);
        }
        const std::string& placeholder = getAppHomePageLocalePlaceholder();
        // An empty placeholder has to be excluded: `find` would report it at position 0 and the
        // language code would be inserted before the page address. With the placeholder "LANG" and
        // the language "de", "home/LANG/index" becomes "home/de/index".
        const size_t at = placeholder.empty() ? std::string::npos : page.find(placeholder);
        if (at != std::string::npos) {
            page.replace(at, placeholder.size(), engine::Device::getCurrentLanguageCode());
        }
        return page;
    }
    // Filters out unknown kinds first, so the last return of the Google Play and Amazon cases can
    // only mean `kURLDeveloperApps`.
    if (kind != kURLStorePage && kind != kURLWebPage && kind != kURLDeveloperApps) {
        return getDefaultURL();
    }
    switch (getCurrentStore()) {
        case kStoreAppStore:
            if (kind == kURLDeveloperApps) {
                return "http://appstore.com/apps/" + getAppStorePublisherName();
            }
            // The store page and the web page share this link on the App Store.
            return "https://itunes.apple.com/app/id" + getAppStoreAppId();
        case kStoreGooglePlay:
            if (kind == kURLStorePage) {
                return "market://details?id=" + getBundleId();
            }
            if (kind == kURLWebPage) {
                return "https://play.google.com/store/apps/details?id=" + getBundleId();
            }
            return "https://play.google.com/store/search?q=pub:" + getGooglePlayPublisherName();
        case kStoreAmazon:
            if (kind == kURLStorePage) {
                return "amzn://apps/android?p=" + getBundleId();
            }
            if (kind == kURLWebPage) {
                return "http://www.amazon.com/gp/mas/dl/android?p=" + getBundleId();
            }
            return "amzn://apps/android?showAll=1&p=" + getBundleId();
        case kStoreUnknown:
            break;
    }
    return getDefaultURL();
}

}  // namespace framework
