#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/plugin/PluginParameter.h"

namespace engine {

// A platform service reached by name through the `PluginRegistry`: the native helpers, the
// analytics, game services, sharing, camera and ad networks. Callers send a method name with
// typed parameters and read a return value, and receive later outcomes through one listener
// of (code, message).
//
// The generic calls answer failure (nothing done, false, 0, "") and log for a method the
// plugin does not know, so a caller never has to tell "unknown" from "failed". Outcomes sent
// through `postToListener` reach the listener on the main thread in a later frame, never
// inside the call that caused them: a caller may install its state after the call returns
// and a listener may call the plugin again without recursion.
class Plugin : public Ref {
public:
    using Listener = std::function<void(int code, const std::string& message)>;

    ~Plugin() override;

    const std::string& getName() const { return _name; }

    // The account values and texts a service needs before its first use (the keys are the
    // service's own). Nothing by default.
    virtual void configureDeveloperInfo(const PluginStringMap& info);

    // Calls `method` and returns its answer. Each forwards to the protected `handle…` of its
    // return type, which a plugin overrides for the methods it knows.
    void callVoid(const std::string& method, const PluginParameters& parameters = {});
    bool callBool(const std::string& method, const PluginParameters& parameters = {});
    int callInt(const std::string& method, const PluginParameters& parameters = {});
    std::string callString(const std::string& method, const PluginParameters& parameters = {});

    // The one listener of this plugin (null: outcomes are dropped). Replacing it while an
    // outcome is queued delivers that outcome to the new listener.
    void setListener(Listener listener);
    bool hasListener() const { return static_cast<bool>(_listener); }

protected:
    explicit Plugin(std::string name);

    // Queues (code, message) for the listener; main thread only (it retains the plugin, which
    // stays alive until the delivery). The delivery runs at the next run of the main-thread
    // queue: the start of a later frame, also when this is called from inside a delivery.
    void postToListener(int code, std::string message);

    // The methods of each return type; by default a method is unknown: a log line, and
    // nothing done, false, 0 or "".
    virtual void handleVoid(const std::string& method, const PluginParameters& parameters);
    virtual bool handleBool(const std::string& method, const PluginParameters& parameters);
    virtual int handleInt(const std::string& method, const PluginParameters& parameters);
    virtual std::string handleString(const std::string& method,
                                     const PluginParameters& parameters);

    // The log line of a method this plugin does not implement.
    void logUnknownMethod(const std::string& method) const;

private:
    void deliverToListener(int code, const std::string& message);

    std::string _name;
    Listener _listener;
};

// Ad networks: banners, interstitials and videos shown by a map of parameters and a
// position, hidden by a map.
class AdsPlugin : public Plugin {
public:
    virtual void showAds(const PluginStringMap& info, int position) = 0;
    virtual void hideAds(const PluginStringMap& info) = 0;

protected:
    using Plugin::Plugin;
};

// Analytics: a session started with a tracking id, events logged by name with parameters.
class AnalyticsPlugin : public Plugin {
public:
    virtual void startSession(const std::string& trackingId) = 0;
    virtual void logEvent(const std::string& name, const PluginStringMap& parameters) = 0;

protected:
    using Plugin::Plugin;
};

// Player accounts: sign-in and sign-out (outcomes through the listener).
class UserPlugin : public Plugin {
public:
    virtual void logIn() = 0;
    virtual void logOut() = 0;
    virtual bool isLoggedIn() = 0;

protected:
    using Plugin::Plugin;
};

// Sharing: posts a map of "title", "message", "link", "image", … (outcome through the
// listener).
class SharePlugin : public Plugin {
public:
    virtual void share(const PluginStringMap& info) = 0;

protected:
    using Plugin::Plugin;
};

}  // namespace engine
