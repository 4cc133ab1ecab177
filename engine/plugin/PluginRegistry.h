#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/plugin/Plugin.h"

namespace engine {

// The plugins of the process by name. The application registers its platform's plugins at
// start-up (on the desktop those of plugins/desktop/); tests register scriptable fakes the
// same way. Services load a plugin by name and hold it; a name nobody registered gives null,
// and the service then reports failure for every call.
class PluginRegistry {
public:
    // The process-wide registry (never destroyed).
    static PluginRegistry* getInstance();

    PluginRegistry(const PluginRegistry&) = delete;
    PluginRegistry& operator=(const PluginRegistry&) = delete;

    // Registers `plugin` under its name, retained, replacing one of the same name. Null is
    // ignored.
    void registerPlugin(Plugin* plugin);
    void unregisterPlugin(const std::string& name);
    // Unregisters every plugin (tests, shutdown).
    void clear();

    // The plugin registered under `name`, or null with a log line.
    Plugin* loadPlugin(const std::string& name) const;

    // The plugin registered under `name` when it is of kind `T` (`AdsPlugin`, `UserPlugin`,
    // …); null with a log line when it is missing or of another kind.
    template <class T>
    T* loadPluginOfKind(const std::string& name) const {
        Plugin* plugin = loadPlugin(name);
        if (plugin == nullptr) {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(plugin);
        if (typed == nullptr) {
            logWrongKind(name);
        }
        return typed;
    }

private:
    PluginRegistry() = default;

    static void logWrongKind(const std::string& name);

    std::map<std::string, RefPtr<Plugin>> _plugins;
};

}  // namespace engine
