#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "framework/settings/OJson.h"
#include "framework/settings/ValuesManager.h"
#include "tests/support/LogCapture.h"

namespace testsupport {

// A fresh manager per test, with the director (whose dispatcher carries the change events)
// and the autorelease pool reset around it, and a recorder for change events.
class ValuesManagerTest : public LogCapture {
protected:
    void SetUp() override {
        LogCapture::SetUp();
        engine::Director::getInstance()->reset();
        _manager = framework::ValuesManager::create();
        ASSERT_NE(_manager.get(), nullptr);
        // The test's reference is then the only one.
        engine::AutoreleasePool::getInstance()->clear();
    }

    void TearDown() override {
        _manager = nullptr;
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
        LogCapture::TearDown();
    }

    framework::ValuesManager& manager() { return *_manager; }

    // The tree held by the JSON text `json` (an object or array).
    static engine::Value tree(const std::string& json) {
        engine::Value value = framework::OJson::parseString(json);
        EXPECT_TRUE(value.getType() == engine::Value::Type::MAP ||
                    value.getType() == engine::Value::Type::VECTOR)
            << json;
        return value;
    }

    // Records every change event of `path` (its name, and whether it carried user data).
    void listen(const std::string& path) {
        const std::string name = framework::kNotificationValueModificatorsChangedPrefix + path;
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [this](engine::EventCustom* event) {
                _events.push_back(event->getEventName() +
                                  (event->getUserData() != nullptr ? " +data" : ""));
            });
    }

    std::vector<std::string> _events;
    engine::RefPtr<framework::ValuesManager> _manager;
};

}  // namespace testsupport
