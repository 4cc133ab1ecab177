/*
 * Routes named calls to virtual handlers and brings outcomes back through a queue. A public call
 * goes straight to the handler of its return type, and a handler that is not overridden logs the
 * name and gives the neutral value. Outcomes go the other way: they wait in the main-thread queue
 * and are then passed to whichever listener is set at that moment.
 */
#include "engine/plugin/Plugin.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"

namespace engine {

Plugin::Plugin(std::string name) : _name(std::move(name)) {}

Plugin::~Plugin() = default;

void Plugin::configureDeveloperInfo(const PluginStringMap& /*info*/) {}

void Plugin::callVoid(const std::string& method, const PluginParameters& parameters) {
    handleVoid(method, parameters);
}

bool Plugin::callBool(const std::string& method, const PluginParameters& parameters) {
    return handleBool(method, parameters);
}

int Plugin::callInt(const std::string& method, const PluginParameters& parameters) {
    return handleInt(method, parameters);
}

std::string Plugin::callString(const std::string& method, const PluginParameters& parameters) {
    return handleString(method, parameters);
}

// An override that knows only some names has to hand the rest to this version or log them itself,
// or they fail without a trace.
void Plugin::handleVoid(const std::string& method, const PluginParameters& /*parameters*/) {
    logUnknownMethod(method);
}

bool Plugin::handleBool(const std::string& method, const PluginParameters& /*parameters*/) {
    logUnknownMethod(method);
    return false;
}

int Plugin::handleInt(const std::string& method, const PluginParameters& /*parameters*/) {
    logUnknownMethod(method);
    return 0;
}

std::string Plugin::handleString(const std::string& method,
                                 const PluginParameters& /*parameters*/) {
    logUnknownMethod(method);
    return {};
}

void Plugin::setListener(Listener listener) { _listener = std::move(listener); }

void Plugin::postToListener(int code, std::string message) {
    // The queued lambda copies this reference, so the plugin outlives the wait even if its other
    // owners release it.
    RefPtr<Plugin> self(this);
    MainThreadQueue::getInstance()->post(
        [self, code, message = std::move(message)] { self->deliverToListener(code, message); });
}

void Plugin::deliverToListener(int code, const std::string& message) {
    // A copy, so that a listener replacing itself finishes running.
    Listener listener = _listener;
    if (listener) {
        listener(code, message);
    }
}

void Plugin::logUnknownMethod(const std::string& method) const {
    log("Plugin %s: no method \"%s\"", _name.c_str(), method.c_str());
}

}  // namespace engine
