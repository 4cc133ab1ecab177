// A layout builds every panel widget by its class name, with its pictures and its handler.

#include "screens/widgets/WidgetLoaders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "WidgetsTestSupport.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberVariableAssigner.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/SelectorResolver.h"
#include "screens/widgets/KrekerButton.h"
#include "screens/widgets/OnOffButton.h"
#include "screens/widgets/ScoresIcon.h"
#include "screens/widgets/TimeIcon.h"

namespace {

using namespace crumbleton;

// Takes the members of the layout and answers its two selectors by recording their names.
class PanelOwner : public engine::Ref,
                   public engine::MemberVariableAssigner,
                   public engine::SelectorResolver {
public:
    // Plain pointers that keep nothing alive: the nodes last only as long as the tree they were
    // read into. A name assigned twice keeps the later node.
    std::map<std::string, engine::Node*> members;
    std::vector<std::string> actions;

    // Accepts any name without looking at the node's type; `member<T>` checks the type when a test
    // asks for it.
    bool onAssignCCBMemberVariable(engine::Ref*, const std::string& name,
                                   engine::Node* node) override {
        members[name] = node;
        return true;
    }
    bool onAssignCCBCustomProperty(engine::Ref*, const std::string&,
                                   const engine::Value&) override {
        return false;
    }
    MenuItemHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const std::string&) override {
        return {};
    }
    // Only the two known names get a handler; any other name resolves to an empty one.
    engine::Control::Handler onResolveCCBCCControlSelector(engine::Ref*,
                                                           const std::string& name) override {
        if (name != "actionHint" && name != "actionToggleMusic") {
            return {};
        }
        // The name is copied into the handler because the parameter is a reference that may not
        // outlive this call. The owner is held by plain `this`, so it has to exist whenever a
        // control fires.
        return [this, name](engine::Ref*, engine::Control::EventType) { actions.push_back(name); };
    }
};

class WidgetLoadersTest : public widgetstest::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        owner = new PanelOwner();
        // Passes the reference made by `new` to the autorelease pool, leaving the fixture's RefPtr
        // to keep the owner for the length of the test.
        owner->autorelease();
        registerWidgetLoaders(engine::NodeLoaderLibrary::getInstance());
    }
    void TearDown() override {
        // The loader library is shared by the whole process, so the loaders are taken out again
        // after each test. In the refusal test this is the second removal.
        unregisterWidgetLoaders(engine::NodeLoaderLibrary::getInstance());
        owner = nullptr;
        WidgetsTest::TearDown();
    }
    // Looks a node up by name and type. An absent name and a node of another type both give null
    // and a failure naming the member, but the test goes on, so callers must check before using
    // the result.
    template <typename T>
    T* member(const std::string& name) {
        auto* node = dynamic_cast<T*>(owner->members[name]);
        EXPECT_NE(node, nullptr) << name;
        return node;
    }

    engine::RefPtr<PanelOwner> owner;
};

TEST_F(WidgetLoadersTest, ALayoutBuildsEachWidgetWithItsPicturesAndHandler) {
    engine::LayoutReader reader;
    engine::Node* root = reader.readNodeGraphFromFile("panel_widgets.ccbi", owner.get());
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    director()->step(kFrame);

    auto* hint = member<KrekerButton>("hintButton");
    auto* music = member<OnOffButton>("musicButton");
    auto* scores = member<ScoresIcon>("scoresIcon");
    auto* time = member<TimeIcon>("timeIcon");
    // Stops before a null widget is used; `member` has already named the missing one.
    ASSERT_TRUE(hint && music && scores && time);
    EXPECT_FALSE(logged("ignores property")) << "every widget property was taken";

    EXPECT_EQ(hint->getIcon()->getSpriteFrame(), uiFrame("question_mark.png"));
    hint->setEnabled(false);
    EXPECT_EQ(hint->getIcon()->getSpriteFrame(), uiFrame("question_mark_bad.png"));
    // The button has to be enabled again before the taps below, which expect its handler to run.
    hint->setEnabled(true);
    EXPECT_FALSE(music->isOn()) << "the layout's state, shown at once";
    EXPECT_EQ(music->getOffLook()->getOpacity(), 255);
    EXPECT_EQ(scores->getPicture()->getSpriteFrame(), uiFrame("scores_icon.png"));
    EXPECT_EQ(time->getPicture()->getSpriteFrame(), uiFrame("time_icon.png"));
    EXPECT_EQ(time->getScale(), 0.6f);

    // A position is relative to the parent, so these taps hit the buttons as long as the layout's
    // root sits at the scene's origin.
    screenstest::tapAt(1, hint->getPosition());
    screenstest::tapAt(2, music->getPosition());
    // Comparing the whole list checks the order too, and that each tap fired its handler exactly
    // once.
    EXPECT_EQ(owner->actions, (std::vector<std::string>{"actionHint", "actionToggleMusic"}));
    // The tap flipped the state, which was off when the layout was loaded.
    EXPECT_TRUE(music->isOn());
}

TEST_F(WidgetLoadersTest, WithoutTheLoadersTheLayoutIsRefused) {
    // Takes away what `SetUp` registered, so the same file that loads in the other test now meets
    // an unknown class.
    unregisterWidgetLoaders(engine::NodeLoaderLibrary::getInstance());
    engine::LayoutReader reader;
    EXPECT_EQ(reader.readNodeGraphFromFile("panel_widgets.ccbi", owner.get()), nullptr);
    EXPECT_TRUE(logged("no loader for class 'KrekerButton'"));
    // The refusal must come before any member reaches the owner, so that no pointer into a
    // discarded tree is left behind.
    EXPECT_TRUE(owner->members.empty());
}

}  // namespace
