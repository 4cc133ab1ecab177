/*
 * Checks the path between game code and plugins. Calls go to a plugin by method name, and its
 * outcomes come back to a listener through the main thread queue, so nothing arrives until the
 * queue is run, which stands for a frame here. The registry finds plugins by name and kind.
 * Registry and queue are singletons shared by the tests, which is why the fixture empties them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/plugin/Plugin.h"
#include "engine/plugin/PluginRegistry.h"

namespace {

using engine::MainThreadQueue;
using engine::Plugin;
using engine::PluginParameter;
using engine::PluginParameters;
using engine::PluginRegistry;

// A share-kind plugin that answers "ping" by posting (code, text) for each parameter.
class EchoPlugin : public engine::SharePlugin {
public:
    static engine::RefPtr<EchoPlugin> make(std::string name) {
        return engine::adoptRef(new EchoPlugin(std::move(name)));
    }

    void share(const engine::PluginStringMap& info) override {
        for (const auto& [key, value] : info) {
            // The key's length serves as the code, so {"title", "hello"} is posted as (5,
            // "hello").
            postToListener(static_cast<int>(key.size()), value);
        }
    }

protected:
    void handleVoid(const std::string& method, const PluginParameters& parameters) override {
        if (method != "ping") {
            Plugin::handleVoid(method, parameters);
            return;
        }
        for (const PluginParameter& parameter : parameters) {
            // Both readings are taken whatever the kind, since the wrong one yields an empty
            // value: the integer 5 is posted as (5, "") and the string "text" as (0, "text").
            postToListener(parameter.asInteger(), parameter.asString());
        }
    }

private:
    explicit EchoPlugin(std::string name) : SharePlugin(std::move(name)) {}
};

struct Delivery {
    int code;
    std::string message;
    bool operator==(const Delivery&) const = default;
};

class PluginBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::getInstance()->clear(); }
    void TearDown() override {
        PluginRegistry::getInstance()->clear();
        // A delivery left in the queue would otherwise run in a later test and call a listener
        // whose captured locals are gone.
        MainThreadQueue::getInstance()->clear();
    }

    static void runFrame() { MainThreadQueue::getInstance()->runQueued(); }
};

TEST_F(PluginBridgeTest, AMissingOrWrongKindPluginLoadsAsNull) {
    PluginRegistry* registry = PluginRegistry::getInstance();
    EXPECT_EQ(registry->loadPlugin("PluginNowhere"), nullptr);

    auto echo = EchoPlugin::make("PluginEcho");
    registry->registerPlugin(echo.get());
    EXPECT_EQ(registry->loadPlugin("PluginEcho"), echo.get());
    EXPECT_EQ(registry->loadPluginOfKind<engine::SharePlugin>("PluginEcho"), echo.get());
    // The plugin is registered under this name but is a share plugin, so asking for another kind
    // gives null instead of a wrongly cast pointer.
    EXPECT_EQ(registry->loadPluginOfKind<engine::AdsPlugin>("PluginEcho"), nullptr);

    registry->unregisterPlugin("PluginEcho");
    EXPECT_EQ(registry->loadPlugin("PluginEcho"), nullptr);
}

TEST_F(PluginBridgeTest, RegisteringTheSameNameReplacesThePlugin) {
    auto first = EchoPlugin::make("PluginEcho");
    auto second = EchoPlugin::make("PluginEcho");
    PluginRegistry::getInstance()->registerPlugin(first.get());
    PluginRegistry::getInstance()->registerPlugin(second.get());
    EXPECT_EQ(PluginRegistry::getInstance()->loadPlugin("PluginEcho"), second.get());
    // The one reference left is the test's own, so the registry must have let go of the plugin it
    // replaced.
    EXPECT_EQ(first->getReferenceCount(), 1u);
}

TEST_F(PluginBridgeTest, UnknownMethodsAnswerFailure) {
    auto echo = EchoPlugin::make("PluginEcho");
    EXPECT_FALSE(echo->callBool("isTablet"));
    EXPECT_EQ(echo->callInt("getMessageBoxResultByTag", {PluginParameter::integer(0)}), 0);
    EXPECT_EQ(echo->callString("getBundleId"), "");
    int deliveries = 0;
    echo->setListener([&](int, const std::string&) { ++deliveries; });
    // EchoPlugin hands names other than "ping" to the base class, which must post nothing. The
    // frame is run before counting, as a posted outcome would not show up earlier.
    echo->callVoid("unknown");
    runFrame();
    EXPECT_EQ(deliveries, 0);
}

TEST_F(PluginBridgeTest, ParametersOfTheWrongKindReadAsEmpty) {
    const PluginParameter number = PluginParameter::integer(7);
    const PluginParameter text = PluginParameter::string("seven");
    const PluginParameter map = PluginParameter::stringMap({{"n", "7"}});
    EXPECT_EQ(number.getKind(), PluginParameter::Kind::Integer);
    EXPECT_EQ(text.getKind(), PluginParameter::Kind::String);
    EXPECT_EQ(map.getKind(), PluginParameter::Kind::StringMap);
    EXPECT_EQ(number.asInteger(), 7);
    // Reading the wrong kind converts nothing: 7 does not become "7", and "seven" reads as 0.
    EXPECT_EQ(number.asString(), "");
    EXPECT_EQ(text.asInteger(), 0);
    EXPECT_TRUE(text.asStringMap().empty());
    EXPECT_EQ(map.asStringMap().at("n"), "7");
    EXPECT_EQ(map.asString(), "");
}

TEST_F(PluginBridgeTest, OutcomesReachTheListenerInALaterFrameInOrder) {
    auto echo = EchoPlugin::make("PluginEcho");
    std::vector<Delivery> deliveries;
    echo->setListener(
        [&](int code, const std::string& message) { deliveries.push_back({code, message}); });

    echo->callVoid("ping", {PluginParameter::integer(5), PluginParameter::string("text")});
    EXPECT_TRUE(deliveries.empty()) << "delivered inside the call";

    runFrame();
    EXPECT_EQ(deliveries, (std::vector<Delivery>{{5, ""}, {0, "text"}}));
}

TEST_F(PluginBridgeTest, ACallFromAListenerIsDeliveredAFrameLaterStill) {
    auto echo = EchoPlugin::make("PluginEcho");
    std::vector<Delivery> deliveries;
    // The plugin is captured by reference. A counted copy would let the plugin hold itself alive
    // through its own listener.
    echo->setListener([&](int code, const std::string& message) {
        deliveries.push_back({code, message});
        if (code < 3) {
            echo->callVoid("ping", {PluginParameter::integer(code + 1)});
        }
    });
    echo->callVoid("ping", {PluginParameter::integer(1)});

    for (int frame = 1; frame <= 4; ++frame) {
        runFrame();
        // Running the queue must leave alone what is posted meanwhile. Frame 1 delivers 1 and
        // posts 2, frame 2 delivers 2 and posts 3, frame 3 delivers 3 and posts nothing, so the
        // count stays at 3 in frame 4.
        ASSERT_EQ(deliveries.size(), static_cast<size_t>(std::min(frame, 3))) << "frame " << frame;
    }
    EXPECT_EQ(deliveries.back(), (Delivery{3, ""}));
}

TEST_F(PluginBridgeTest, AQueuedOutcomeGoesToTheListenerOfDeliveryTimeAndKeepsThePluginAlive) {
    auto echo = EchoPlugin::make("PluginEcho");
    PluginRegistry::getInstance()->registerPlugin(echo.get());
    std::vector<std::string> seenBy;
    echo->setListener([&](int, const std::string&) { seenBy.push_back("old"); });
    echo->share({{"title", "hello"}});
    // The outcome is already queued when the listener changes. Seeing "hello" and not "old" shows
    // that the listener is looked up on delivery, not on posting.
    echo->setListener([&](int, const std::string& message) { seenBy.push_back(message); });

    // This pointer holds no reference, so it may be used only while the queued delivery keeps the
    // plugin alive, not after the frame has run.
    Plugin* raw = echo.get();
    echo = nullptr;
    PluginRegistry::getInstance()->unregisterPlugin("PluginEcho");
    // Only the queued delivery holds the plugin now.
    EXPECT_EQ(raw->getReferenceCount(), 1u);
    runFrame();
    EXPECT_EQ(seenBy, std::vector<std::string>{"hello"});
}

TEST_F(PluginBridgeTest, AListenerMayReplaceItselfWhileItRuns) {
    auto echo = EchoPlugin::make("PluginEcho");
    std::vector<std::string> seen;
    echo->setListener([&](int, const std::string& message) {
        seen.push_back("first:" + message);
        echo->setListener([&](int, const std::string& next) { seen.push_back("second:" + next); });
    });
    // Both outcomes are queued before either is delivered, so the replacement happens between them
    // within one frame: "1" reaches the first listener and "2" already goes to its successor.
    echo->share({{"a", "1"}, {"b", "2"}});
    runFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"first:1", "second:2"}));
}

}  // namespace
