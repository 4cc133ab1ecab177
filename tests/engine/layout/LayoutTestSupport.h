#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberVariableAssigner.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/nodes/Layer.h"
#include "engine/textures/TexturesTestSupport.h"
#include "support/LogCapture.h"
#include "tools/layout/LayoutCompiler.h"

namespace layouttest {

// Every reader callback of a test, in the order they fired, as "who what name[=value]".
inline std::vector<std::string>& journal() {
    static std::vector<std::string> calls;
    return calls;
}

inline std::string bits(engine::Control::EventType event) {
    return std::to_string(static_cast<std::uint32_t>(event));
}

// An owner that takes members starting with "_", resolves selectors starting with "action",
// takes every custom property, and records all of it in the journal. Fired handlers are
// recorded as "fired NAME:EVENTBITS".
class RecordingOwner : public engine::Ref,
                       public engine::MemberVariableAssigner,
                       public engine::SelectorResolver {
public:
    static engine::RefPtr<RecordingOwner> make() { return engine::adoptRef(new RecordingOwner()); }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& name,
                                   engine::Node* node) override {
        journal().push_back("owner member " + name + (target == this ? "" : " (wrong target)"));
        if (name.rfind('_', 0) != 0) {
            return false;
        }
        members[name] = node;
        return true;
    }
    bool onAssignCCBCustomProperty(engine::Ref*, const std::string& name,
                                   const engine::Value& value) override {
        journal().push_back("owner custom " + name + "=" + value.getDescription());
        customs[name] = value;
        return true;
    }
    engine::Control::Handler onResolveCCBCCControlSelector(engine::Ref* target,
                                                           const std::string& name) override {
        journal().push_back("owner control " + name + (target == this ? "" : " (wrong target)"));
        if (name.rfind("action", 0) != 0) {
            return {};
        }
        return [name](engine::Ref*, engine::Control::EventType event) {
            journal().push_back("fired " + name + ":" + bits(event));
        };
    }
    MenuItemHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const std::string& name) override {
        journal().push_back("owner menu " + name);
        if (name.rfind("action", 0) != 0) {
            return {};
        }
        return [name](engine::Ref*) { journal().push_back("fired " + name); };
    }

    template <typename T = engine::Node>
    T* member(const std::string& name) const {
        const auto found = members.find(name);
        return found == members.end() ? nullptr : dynamic_cast<T*>(found->second.get());
    }

    std::map<std::string, engine::RefPtr<engine::Node>> members;
    std::map<std::string, engine::Value> customs;

private:
    RecordingOwner() = default;
};

// A game class registered at run time: a layer that binds the root-targeted member "title",
// takes its own custom properties except "OverlayColor" (left to the owner), and records
// when it has been loaded.
class TestPanel : public engine::Layer,
                  public engine::MemberVariableAssigner,
                  public engine::NodeLoaderListener {
public:
    static TestPanel* create() {
        auto* panel = new TestPanel();
        panel->init();
        panel->autorelease();
        return panel;
    }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& name,
                                   engine::Node* node) override {
        journal().push_back("panel member " + name + (target == this ? "" : " (wrong target)"));
        if (name != "title") {
            return false;
        }
        title = node;
        return true;
    }
    bool onAssignCCBCustomProperty(engine::Ref* target, const std::string& name,
                                   const engine::Value& value) override {
        journal().push_back("panel custom " + name + "=" + value.getDescription() +
                            (target == this ? "" : " (not mine)"));
        if (target != this || name == "OverlayColor") {
            return false;
        }
        customs[name] = value;
        return true;
    }
    void onNodeLoaded(engine::Node* node, engine::NodeLoader*) override {
        journal().push_back("panel loaded with " + std::to_string(node->getChildrenCount()) +
                            " children");
    }

    engine::RefPtr<engine::Node> title;
    std::map<std::string, engine::Value> customs;

private:
    TestPanel() = default;
};

// A fresh director, file utilities in a temporary folder with the fake picture codec, a
// fresh global loader library, and the log lines and reader callbacks of the test collected.
class LayoutTest : public texturestest::TexturesTest, protected testsupport::LogLines {
protected:
    void SetUp() override {
        TexturesTest::SetUp();
        engine::NodeLoaderLibrary::destroyInstance();
        journal().clear();
        startCapture();
    }
    void TearDown() override {
        stopCapture();
        engine::NodeLoaderLibrary::destroyInstance();
        TexturesTest::TearDown();
    }

    // Compiles a layout source in memory (failing the test on an error).
    static std::vector<std::uint8_t> compile(const std::string& json) {
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> errors;
        EXPECT_TRUE(layoutcompiler::compile(json, "test.json", bytes, errors))
            << (errors.empty() ? std::string() : errors.front());
        return bytes;
    }
    // Compiles and reads a layout whose root node is `rootJson`, inside a 1000 x 500 parent.
    static engine::Node* read(const std::string& rootJson, engine::Ref* owner = nullptr,
                              engine::NodeLoaderLibrary* library = nullptr) {
        const std::vector<std::uint8_t> bytes = compile("{\"root\": " + rootJson + "}");
        engine::LayoutReader reader(library);
        return reader.readNodeGraphFromData(bytes.data(), bytes.size(), owner,
                                            engine::Size(1000.0f, 500.0f), "test.ccbi");
    }
};

}  // namespace layouttest
