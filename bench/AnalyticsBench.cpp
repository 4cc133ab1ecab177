/*
 * Times analytics logging at two depths: formatting alone, on an event built once before the loop,
 * and a full logEvent() call on a plugin whose session is already started. Both use the same event
 * name and parameters, so the gap between the two results is roughly what logging adds to
 * formatting.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/base/RefPtr.h"
#include "plugins/desktop/AnalyticsEventFormat.h"
#include "plugins/desktop/DesktopAnalyticsPlugin.h"

namespace {

const engine::PluginStringMap kParameters{
    {"category", "application"}, {"label", "get_hint"}, {"value", "3"}};

// Formatting one event line as the plugin does (no file).
void BM_AnalyticsFormatEventLine(benchmark::State& state) {
    plugins::AnalyticsEvent event{"0123456789abcdef0123456789abcdef-42",
                                  "2026-01-31T12:00:00.250Z",
                                  "0123456789abcdef0123456789abcdef",
                                  "UA-12345-6",
                                  "get_hint_yes",
                                  kParameters};
    for (auto _ : state) {
        benchmark::DoNotOptimize(plugins::formatEventLine(event));
    }
}
BENCHMARK(BM_AnalyticsFormatEventLine);

// Logging one event: its id and time, the line, and the write() to the log (no collector).
void BM_AnalyticsLogEvent(benchmark::State& state) {
    // A writable array, since mkdtemp() overwrites the six X's with the name it picked.
    char pattern[] = "/tmp/crumbleton-analytics-bench-XXXXXX";
    const std::string root = ::mkdtemp(pattern);
    {
        // The inner scope drops this reference before the folder is removed below.
        engine::RefPtr<plugins::DesktopAnalyticsPlugin> plugin(
            plugins::DesktopAnalyticsPlugin::create(root + "/analytics"));
        plugin->startSession("UA-12345-6");
        for (auto _ : state) {
            plugin->logEvent("get_hint_yes", kParameters);
        }
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_AnalyticsLogEvent);

}  // namespace
