// The child of the analytics kill test: logs events with a collector on loopback until it is
// killed, the way the game does (an event, then "dispatch", frames in between).
//
//   analytics_logging_child FOLDER COLLECTOR_URL ROTATION_BYTES
//
// Writes one byte to its standard output once the first event is logged.

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "plugins/desktop/DesktopAnalyticsPlugin.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    ::alarm(30);  // never outlive a parent that stopped waiting
    engine::setLogSink([](const char*) {});
    plugins::AnalyticsLimits limits;
    limits.rotationBytes = std::strtoull(argv[3], nullptr, 10);
    limits.keptSegments = 1000000;  // the test reads every event ever logged
    limits.batchEvents = 20;
    limits.requestTimeout = std::chrono::milliseconds(2000);
    engine::RefPtr<plugins::DesktopAnalyticsPlugin> plugin(
        plugins::DesktopAnalyticsPlugin::create(argv[1], limits));
    if (plugin == nullptr || !plugin->setCollectorUrl(argv[2])) {
        return 3;
    }
    plugin->startSession("UA-KILL-1");
    engine::Director* director = engine::Director::getInstance();
    bool told = false;
    for (int n = 0;; ++n) {
        plugin->logEvent("kill_test_event", {{"value", std::to_string(n)}, {"label", "tick"}});
        plugin->callVoid("dispatch");
        if (!told) {
            told = ::write(STDOUT_FILENO, "x", 1) == 1;
        }
        director->step(1.0f / 60.0f);
        ::usleep(300);
    }
}
