#pragma once

#include <string>

namespace framework {

// Which app store this build is for, and the links into it: the page to rate the app, its
// web page, the maker's other apps and the app's home page. One instance per process
// (`getInstance`, never destroyed).
//
// The store is a build setting (CRUMBLETON_STORE, `build::kStore`). The desktop build is on
// no store: it answers `kStoreUnknown`, so every link is the default URL, an https address
// any browser opens; store-app links (market:, amzn:) come only from a build for that store.
class StoreHelper {
public:
    enum Store {
        kStoreUnknown = 0,
        kStoreAppStore = 1,
        kStoreGooglePlay = 2,
        kStoreAmazon = 3,
    };

    enum URL {
        kURLStorePage = 0,      // the app's page in the store app (to rate it)
        kURLWebPage = 1,        // the app's page on the store's web site
        kURLDeveloperApps = 2,  // the maker's other apps
        kURLHomePage = 3,       // the app's own home page
    };

    static StoreHelper* getInstance();

    virtual ~StoreHelper() = default;

    // The store of this build; tests and ports may choose another with `setCurrentStore`.
    static Store getCurrentStore();
    static void setCurrentStore(Store store);
    // "Unknown", "AppStore", "Google Play" or "Amazon Appstore".
    std::string getCurrentStoreName() const;
    // True for the App Store and Google Play, whose game services exist.
    static bool supportsGameServices();

    // Sets the seven fields in this order.
    void initialize(const std::string& bundleId, const std::string& appStoreAppId,
                    const std::string& appStorePublisherName,
                    const std::string& googlePlayPublisherName, const std::string& appHomePage,
                    const std::string& appHomePageLocalePlaceholder,
                    const std::string& defaultUrl);

    virtual const std::string& getBundleId() const { return _bundleId; }
    virtual void setBundleId(const std::string& value) { _bundleId = value; }
    virtual const std::string& getAppStoreAppId() const { return _appStoreAppId; }
    virtual void setAppStoreAppId(const std::string& value) { _appStoreAppId = value; }
    virtual const std::string& getAppStorePublisherName() const { return _appStorePublisherName; }
    virtual void setAppStorePublisherName(const std::string& value) {
        _appStorePublisherName = value;
    }
    virtual const std::string& getGooglePlayPublisherName() const {
        return _googlePlayPublisherName;
    }
    virtual void setGooglePlayPublisherName(const std::string& value) {
        _googlePlayPublisherName = value;
    }
    virtual const std::string& getAppHomePage() const { return _appHomePage; }
    virtual void setAppHomePage(const std::string& value) { _appHomePage = value; }
    virtual const std::string& getAppHomePageLocalePlaceholder() const {
        return _appHomePageLocalePlaceholder;
    }
    virtual void setAppHomePageLocalePlaceholder(const std::string& value) {
        _appHomePageLocalePlaceholder = value;
    }
    virtual const std::string& getDefaultURL() const { return _defaultUrl; }
    virtual void setDefaultURL(const std::string& value) { _defaultUrl = value; }

    // The link of `kind` for the current store (a table by store and kind); the default URL
    // for an unknown store or kind. The home page, when set, has the first occurrence of
    // its placeholder replaced by the device's language code; without one it is the web
    // page.
    std::string getURL(int kind) const;

protected:
    StoreHelper() = default;

private:
    std::string _bundleId;
    std::string _appStoreAppId;
    std::string _appStorePublisherName;
    std::string _googlePlayPublisherName;
    std::string _appHomePage;
    std::string _appHomePageLocalePlaceholder;
    std::string _defaultUrl;
};

}  // namespace framework
