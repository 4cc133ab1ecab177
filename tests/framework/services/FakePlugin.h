#pragma once

// A scriptable plugin for the service tests: it records every call with its parameters,
// answers each method with a scripted result (false, 0 or "" when none is scripted) and posts
// listener outcomes on demand. Register it through engine::PluginRegistry under the name the
// service loads.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/plugin/Plugin.h"
#include "engine/plugin/PluginParameter.h"
#include "engine/plugin/PluginRegistry.h"

namespace servicestest {

// One call a service made: the method name and its parameters. The kind-specific calls are
// recorded under their own names: "configureDeveloperInfo" (one string map),
// "startSession" (one string), "logEvent" (a string, then a string map), "share" (one map).
struct RecordedCall {
    std::string method;
    engine::PluginParameters parameters;

    // The string map of the parameter at `index` (empty when there is none).
    engine::PluginStringMap map(std::size_t index = 0) const {
        return index < parameters.size() ? parameters[index].asStringMap()
                                         : engine::PluginStringMap{};
    }
    // The string of the parameter at `index` ("" when there is none).
    std::string string(std::size_t index = 0) const {
        return index < parameters.size() ? parameters[index].asString() : std::string();
    }
    // The integer of the parameter at `index` (0 when there is none).
    int integer(std::size_t index = 0) const {
        return index < parameters.size() ? parameters[index].asInteger() : 0;
    }
};

template <class Kind>
class ScriptedPlugin : public Kind {
public:
    template <class Answer>
    using Script = std::function<Answer(const engine::PluginParameters&)>;

    // Scripts the answer of a method from its parameters (replacing an earlier script).
    void scriptBool(const std::string& method, Script<bool> script) {
        _bools[method] = std::move(script);
    }
    void scriptInt(const std::string& method, Script<int> script) {
        _ints[method] = std::move(script);
    }
    void scriptString(const std::string& method, Script<std::string> script) {
        _strings[method] = std::move(script);
    }
    // Scripts a fixed answer of a method.
    void answerBool(const std::string& method, bool value) {
        scriptBool(method, [value](const engine::PluginParameters&) { return value; });
    }
    void answerInt(const std::string& method, int value) {
        scriptInt(method, [value](const engine::PluginParameters&) { return value; });
    }
    void answerString(const std::string& method, std::string value) {
        scriptString(method, [value](const engine::PluginParameters&) { return value; });
    }

    // Queues (code, message) for the listener, delivered when the main-thread queue next runs.
    void post(int code, std::string message) { this->postToListener(code, std::move(message)); }

    const std::vector<RecordedCall>& calls() const { return _calls; }
    // The calls of `method`, in order.
    std::vector<RecordedCall> callsOf(const std::string& method) const {
        std::vector<RecordedCall> found;
        for (const RecordedCall& call : _calls) {
            if (call.method == method) {
                found.push_back(call);
            }
        }
        return found;
    }
    // The method names called, in order.
    std::vector<std::string> methodNames() const {
        std::vector<std::string> names;
        for (const RecordedCall& call : _calls) {
            names.push_back(call.method);
        }
        return names;
    }
    void clearCalls() { _calls.clear(); }

    void configureDeveloperInfo(const engine::PluginStringMap& info) override {
        record("configureDeveloperInfo", {engine::PluginParameter::stringMap(info)});
    }

protected:
    explicit ScriptedPlugin(std::string name) : Kind(std::move(name)) {}

    void record(const std::string& method, const engine::PluginParameters& parameters) {
        _calls.push_back({method, parameters});
    }

    void handleVoid(const std::string& method,
                    const engine::PluginParameters& parameters) override {
        record(method, parameters);
    }
    bool handleBool(const std::string& method,
                    const engine::PluginParameters& parameters) override {
        record(method, parameters);
        auto found = _bools.find(method);
        return found != _bools.end() && found->second(parameters);
    }
    int handleInt(const std::string& method, const engine::PluginParameters& parameters) override {
        record(method, parameters);
        auto found = _ints.find(method);
        return found != _ints.end() ? found->second(parameters) : 0;
    }
    std::string handleString(const std::string& method,
                             const engine::PluginParameters& parameters) override {
        record(method, parameters);
        auto found = _strings.find(method);
        return found != _strings.end() ? found->second(parameters) : std::string();
    }

private:
    std::vector<RecordedCall> _calls;
    std::map<std::string, Script<bool>> _bools;
    std::map<std::string, Script<int>> _ints;
    std::map<std::string, Script<std::string>> _strings;
};

// A plain plugin ("PluginNative", "PluginCamera").
class FakePlugin : public ScriptedPlugin<engine::Plugin> {
public:
    explicit FakePlugin(std::string name) : ScriptedPlugin(std::move(name)) {}
};

// An analytics-kind plugin ("PluginGAnalytics").
class FakeAnalyticsPlugin : public ScriptedPlugin<engine::AnalyticsPlugin> {
public:
    explicit FakeAnalyticsPlugin(std::string name) : ScriptedPlugin(std::move(name)) {}

    void startSession(const std::string& trackingId) override {
        record("startSession", {engine::PluginParameter::string(trackingId)});
    }
    void logEvent(const std::string& name, const engine::PluginStringMap& parameters) override {
        record("logEvent", {engine::PluginParameter::string(name),
                            engine::PluginParameter::stringMap(parameters)});
    }
};

// A share-kind plugin ("PluginSocialShare").
class FakeSharePlugin : public ScriptedPlugin<engine::SharePlugin> {
public:
    explicit FakeSharePlugin(std::string name) : ScriptedPlugin(std::move(name)) {}

    void share(const engine::PluginStringMap& info) override {
        record("share", {engine::PluginParameter::stringMap(info)});
    }
};

// Makes a fake of type `T` named `name` and registers it (the registry holds one reference).
template <class T>
engine::RefPtr<T> registerFake(const std::string& name) {
    engine::RefPtr<T> plugin = engine::adoptRef(new T(name));
    engine::PluginRegistry::getInstance()->registerPlugin(plugin.get());
    return plugin;
}

}  // namespace servicestest
