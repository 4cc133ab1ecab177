/*
 * Keeps one reference-counted plugin per name and hands out plain pointers to them.
 */
#include "engine/plugin/PluginRegistry.h"

#include "engine/base/Log.h"

namespace engine {

PluginRegistry* PluginRegistry::getInstance() {
    // Allocated and not deleted, so the plugins held here are not torn down during static
    // destruction at exit.
    static PluginRegistry* instance = new PluginRegistry();
    return instance;
}

void PluginRegistry::registerPlugin(Plugin* plugin) {
    if (plugin == nullptr) {
        return;
    }
    _plugins[plugin->getName()] = plugin;
}

void PluginRegistry::unregisterPlugin(const std::string& name) { _plugins.erase(name); }

void PluginRegistry::clear() { _plugins.clear(); }

// The pointer carries no reference of its own: a caller keeping it past an unregister or
// replacement must retain the plugin.
Plugin* PluginRegistry::loadPlugin(const std::string& name) const {
    auto found = _plugins.find(name);
    if (found == _plugins.end()) {
        log("PluginRegistry: no plugin named \"%s\"; its calls will report failure",
            name.c_str());
        return nullptr;
    }
    return found->second.get();
}

void PluginRegistry::logWrongKind(const std::string& name) {
    log("PluginRegistry: the plugin \"%s\" is not of the kind asked for; its calls will report "
        "failure",
        name.c_str());
}

}  // namespace engine
