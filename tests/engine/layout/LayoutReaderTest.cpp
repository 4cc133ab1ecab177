// The reader's loaders and callbacks, on layouts compiled in memory.

#include "engine/layout/LayoutReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/layout/ControlLoader.h"
#include "engine/layout/CustomClassLoader.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutTestSupport.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ControlButton.h"

namespace {

using namespace engine;
using layouttest::journal;
using layouttest::RecordingOwner;

using ReaderTest = layouttest::LayoutTest;

// A root of `klass` with the given properties (a JSON object body).
std::string nodeWith(const std::string& klass, const std::string& properties,
                     const std::string& extra = "") {
    // `extra` lands behind the closing brace of the properties, so it has to bring its own leading
    // comma, as in `, "children": [...]`.
    return "{\"class\": \"" + klass + "\", \"properties\": {" + properties + "}" + extra + "}";
}

TEST_F(ReaderTest, NodePropertiesAreApplied) {
    struct Case {
        const char* property;
        std::function<bool(Node*)> holds;
    };
    // The expected values follow from a container of 1000 by 500. 50 percent across is 500 and 10
    // percent up is 50. From topLeft, y counts down from the top: 500 - 20 = 480. From
    // bottomRight, x counts leftwards: 1000 - 10 = 990. With topRight in percent, the distances
    // 100 and 50 give (900, 450). An inset is taken off the container: 1000 - 100 by 500 - 50.
    const std::vector<Case> cases = {
        {R"("position": {"type": "position", "value": [10, 20]})",
         [](Node* n) { return n->getPosition() == Vec2(10, 20); }},
        {R"("position": {"type": "position", "value": [50, 10], "unit": "percent"})",
         [](Node* n) { return n->getPosition() == Vec2(500, 50); }},
        {R"("position": {"type": "position", "value": [10, 20], "corner": "topLeft"})",
         [](Node* n) { return n->getPosition() == Vec2(10, 480); }},
        {R"("position": {"type": "position", "value": [10, 20], "corner": "bottomRight"})",
         [](Node* n) { return n->getPosition() == Vec2(990, 20); }},
        {R"("position": {"type": "position", "value": [10, 10], "corner": "topRight",
                         "unit": "percent"})",
         [](Node* n) { return n->getPosition() == Vec2(900, 450); }},
        {R"("contentSize": {"type": "size", "value": [30, 40]})",
         [](Node* n) { return n->getContentSize() == Size(30, 40); }},
        {R"("contentSize": {"type": "size", "value": [50, 10], "unit": "percent"})",
         [](Node* n) { return n->getContentSize() == Size(500, 50); }},
        {R"("contentSize": {"type": "size", "value": [100, 50], "unit": "inset"})",
         [](Node* n) { return n->getContentSize() == Size(900, 450); }},
        {R"("anchorPoint": {"type": "point", "value": [0.25, 1]})",
         [](Node* n) { return n->getAnchorPoint() == Vec2(0.25f, 1.0f); }},
        {R"("scale": {"type": "scale", "value": 1.5})",
         [](Node* n) { return n->getScaleX() == 1.5f && n->getScaleY() == 1.5f; }},
        {R"("rotation": {"type": "float", "value": -45})",
         [](Node* n) { return n->getRotation() == -45.0f; }},
        {R"("visible": {"type": "bool", "value": false})", [](Node* n) { return !n->isVisible(); }},
        {R"("tag": {"type": "integer", "value": -3})", [](Node* n) { return n->getTag() == -3; }},
        {R"("zOrder": {"type": "integer", "value": 9})",
         [](Node* n) { return n->getLocalZOrder() == 9; }},
        {R"("opacity": {"type": "byte", "value": 7})",
         [](Node* n) { return n->getOpacity() == 7; }},
        {R"("color": {"type": "color3", "value": [1, 2, 3]})",
         [](Node* n) { return n->getColor() == Color3B(1, 2, 3); }},
        {R"("ignoreAnchorPointForPosition": {"type": "bool", "value": true})",
         [](Node* n) { return n->isIgnoreAnchorPointForPosition(); }},
        {R"("cascadeOpacity": {"type": "bool", "value": true})",
         [](Node* n) { return n->isCascadeOpacityEnabled(); }},
        {R"("cascadeColor": {"type": "bool", "value": true})",
         [](Node* n) { return n->isCascadeColorEnabled(); }},
        {R"("name": {"type": "string", "value": "panel"})",
         [](Node* n) { return n->getName() == "panel"; }},
    };
    // The log is cleared for each case, so a line found afterwards belongs to that property. A
    // property that takes effect but also logs a complaint still fails.
    for (const Case& c : cases) {
        lines().clear();
        Node* node = read(nodeWith("Node", c.property));
        ASSERT_NE(node, nullptr) << c.property;
        EXPECT_TRUE(c.holds(node)) << c.property;
        // The message after << is evaluated only when the check fails, that is when the log has a
        // line, so front() is not called on an empty log.
        EXPECT_TRUE(lines().empty()) << c.property << ": " << lines().front();
    }
}

TEST_F(ReaderTest, PercentValuesOfChildrenReferToTheirParent) {
    // The root shrinks itself to 200 by 100, and half of that is (100, 50). Measured against the
    // 1000 by 500 container, the child would land on (500, 250) instead.
    Node* root =
        read(nodeWith("Node", R"("contentSize": {"type": "size", "value": [200, 100]})",
                      R"(, "children": [)" + nodeWith("Node", R"("position": {"type": "position",
                                       "value": [50, 50], "unit": "percent"})") +
                          "]"));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(root->getChildren().front()->getPosition(), Vec2(100, 50));
}

TEST_F(ReaderTest, UnknownOrMistypedPropertiesAreLoggedAndSkipped) {
    // `tag` is a known name with the wrong type. It is treated like the unknown `wobble`: one log
    // line, and the node keeps its default tag. The valid `rotation` stands last to show that the
    // loop goes on after a refusal.
    Node* node = read(nodeWith("Node", R"("wobble": {"type": "float", "value": 1},
                                         "tag": {"type": "string", "value": "x"},
                                         "rotation": {"type": "float", "value": 5})"));
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(logged("layout test.ccbi: class 'Node' ignores property 'wobble'"));
    EXPECT_TRUE(logged("ignores property 'tag'"));
    EXPECT_EQ(node->getTag(), Node::INVALID_TAG);
    EXPECT_EQ(node->getRotation(), 5.0f) << "later properties still apply";
}

TEST_F(ReaderTest, MembersNobodyTakesAreLogged) {
    // Three outcomes in one tree. A member written as a plain string is meant for the owner, while
    // the object form names its target. The second child is declined by the owner, the third by
    // the root.
    const std::string layout = R"({"class": "Node", "children": [
        {"class": "Node", "member": "_taken"},
        {"class": "Node", "member": "refused"},
        {"class": "Node", "member": {"name": "_forRoot", "target": "root"}}]})";
    RefPtr<RecordingOwner> owner = RecordingOwner::make();
    ASSERT_NE(read(layout, owner.get()), nullptr);
    EXPECT_NE(owner->member("_taken"), nullptr);
    EXPECT_FALSE(logged("'_taken'"));
    EXPECT_TRUE(logged("layout test.ccbi: member 'refused' was not assigned by the owner"));
    EXPECT_TRUE(logged("member '_forRoot' was not assigned by the root"))
        << "a plain node root takes nothing";
    // A member aimed at the root does not fall back to the owner when the root declines it.
    EXPECT_EQ(owner->member("_forRoot"), nullptr);

    // With no owner, even the member that was taken before goes unassigned. It gets the same log
    // line as a refusal, and the read still succeeds.
    lines().clear();
    ASSERT_NE(read(layout), nullptr) << "reading without an owner still builds the tree";
    EXPECT_TRUE(logged("member '_taken' was not assigned by the owner"));
}

// A root node that resolves selectors itself, for selectors aimed at the root.
class ResolvingRoot : public Node, public SelectorResolver {
public:
    // The node leaves here autoreleased, so a caller that wants to keep it must retain it or add
    // it to a parent.
    static ResolvingRoot* create() {
        auto* node = new ResolvingRoot();
        node->init();
        node->autorelease();
        return node;
    }
    // Leaves a journal line when the name is resolved and another when the handler runs, so a test
    // can tell the two moments apart. The handler holds its own copy of the name because it runs
    // long after this call.
    MenuItemHandler onResolveCCBCCMenuItemSelector(Ref*, const std::string& name) override {
        journal().push_back("root menu " + name);
        return [name](Ref*) { journal().push_back("fired " + name); };
    }
    // The reader is expected to pass the root itself as target, not the control that carries the
    // selector. Anything else changes the journal line and breaks the comparison in the test.
    Control::Handler onResolveCCBCCControlSelector(Ref* target, const std::string& name) override {
        journal().push_back("root control " + name + (target == this ? "" : " (wrong target)"));
        return [name](Ref*, Control::EventType) { journal().push_back("fired " + name); };
    }
};

// A menu-item-like control that accepts MENU_SELECTOR properties (a custom class with a
// property of its own).
class MenuEntry : public Control {
public:
    static MenuEntry* create() {
        auto* entry = new MenuEntry();
        entry->init();
        entry->autorelease();
        return entry;
    }
    // Empty until the loader stores a resolved handler here, so it must be tested before it is
    // called.
    SelectorResolver::MenuItemHandler activate;
};
class MenuEntryLoader : public ControlLoader {
public:
    static MenuEntryLoader* create() {
        auto* loader = new MenuEntryLoader();
        loader->autorelease();
        return loader;
    }
    // onHandleProperty casts its node to MenuEntry without a check, so this must go on returning
    // that class or one derived from it.
    Node* createNode(Node*, const LayoutNode&, LayoutReader&) override {
        return MenuEntry::create();
    }
    // Picks out menu selectors by type, whatever the property is called, and reports them as
    // handled even if no handler was found. The rest goes to ControlLoader, which connects the
    // control selectors; without that call they would be logged as ignored.
    bool onHandleProperty(Node* node, Node* parent, const LayoutProperty& property,
                          LayoutReader& reader) override {
        if (property.type == layoutformat::PropertyType::MENU_SELECTOR) {
            static_cast<MenuEntry*>(node)->activate = reader.resolveMenuItemSelector(property);
            return true;
        }
        return ControlLoader::onHandleProperty(node, parent, property, reader);
    }
};

TEST_F(ReaderTest, SelectorsResolveThroughTheirTargetInDocumentOrder) {
    NodeLoaderLibrary* library = NodeLoaderLibrary::getInstance();
    // Both loaders must be in the library before the read, since class names are looked up while
    // the tree is being built.
    library->registerNodeLoader("ResolvingRoot", CustomClassLoader<ResolvingRoot>::create());
    library->registerNodeLoader("MenuEntry", MenuEntryLoader::create());
    RefPtr<RecordingOwner> owner = RecordingOwner::make();
    // `first` goes to the root and the other selectors to the owner, which is the default when no
    // target is written. Mixing the two shows that the document order holds across resolvers, not
    // just within one.
    Node* root = read(R"({"customClass": "ResolvingRoot", "children": [
        {"class": "Control", "customClass": "MenuEntry", "member": "_entry", "properties": {
            "activate": {"type": "menuSelector", "selector": "actionOpen"},
            "first": {"type": "controlSelector", "selector": "actionFirst", "target": "root"},
            "second": {"type": "controlSelector", "selector": "actionSecond"},
            "missing": {"type": "controlSelector", "selector": "noSuchAction"}}}]})",
                      owner.get());
    ASSERT_NE(root, nullptr);
    // The member comes last, so the owner receives the entry after its selectors have been
    // resolved. `noSuchAction` appears too: the owner was asked, and its lack of an answer shows
    // up in the log.
    const std::vector<std::string> expected = {
        "owner menu actionOpen",      "root control actionFirst", "owner control actionSecond",
        "owner control noSuchAction", "owner member _entry",
    };
    EXPECT_EQ(journal(), expected);
    EXPECT_TRUE(logged("control selector 'noSuchAction' was not resolved by the owner"));

    auto* entry = owner->member<MenuEntry>("_entry");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->activate);
    // Drops the lines written while resolving, so that what follows holds the fired handlers
    // alone.
    journal().clear();
    entry->activate(entry);
    // One event reaches both connected handlers, in the order in which they were resolved. The
    // layout names no event, so touch-up-inside is the default. The unresolved selector adds
    // nothing, and the root's line has no number because its handler ignores the event argument.
    entry->sendActionsForControlEvents(Control::EventType::TOUCH_UP_INSIDE);
    const std::vector<std::string> fired = {"fired actionOpen", "fired actionFirst",
                                            "fired actionSecond:32"};
    EXPECT_EQ(journal(), fired);
}

TEST_F(ReaderTest, CustomPropertiesGoToTheNodeThenTheOwnerElseALogLine) {
    NodeLoaderLibrary::getInstance()->registerNodeLoader(
        "TestPanel", CustomClassLoader<layouttest::TestPanel, LayerLoader>::create());
    // Bare JSON values get their type from how they are written: 3 becomes an integer and 0.25 a
    // float. `Exact` needs the long form because a bare 2 would arrive as an integer.
    const std::string layout = R"({"customClass": "TestPanel", "customProperties": {
        "Count": 3, "Ratio": 0.25, "On": false, "Label": "hi",
        "Exact": {"type": "float", "value": 2}, "OverlayColor": "1;2;3"}})";
    RefPtr<RecordingOwner> owner = RecordingOwner::make();
    Node* root = read(layout, owner.get());
    auto* panel = dynamic_cast<layouttest::TestPanel*>(root);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->customs["Count"], Value(3));
    EXPECT_EQ(panel->customs["Ratio"], Value(0.25f));
    EXPECT_EQ(panel->customs["On"], Value(false));
    EXPECT_EQ(panel->customs["Label"], Value("hi"));
    EXPECT_EQ(panel->customs["Exact"], Value(2.0f));
    // count() is used because operator[] would insert the very key that should be missing. The
    // panel was offered this property first and declined it, which is why it reaches the owner.
    EXPECT_EQ(panel->customs.count("OverlayColor"), 0u);
    EXPECT_EQ(owner->customs["OverlayColor"], Value("1;2;3"))
        << "the owner gets what the node left";

    // Nobody is left to take what the panel declines, so the property ends in a log line and the
    // node is still returned.
    lines().clear();
    ASSERT_NE(read(layout), nullptr);
    EXPECT_TRUE(logged("custom property 'OverlayColor' was not assigned"));
}

TEST_F(ReaderTest, LoadersAreRegisteredAndUnregisteredAtRunTime) {
    // The layout names a built-in class as well as a custom one. The custom name decides alone:
    // while it has no loader the read fails, and `Layer` is not used in its place.
    const std::string layout = R"({"class": "Layer", "customClass": "TestPanel"})";
    NodeLoaderLibrary* library = NodeLoaderLibrary::getInstance();
    EXPECT_EQ(read(layout), nullptr);
    EXPECT_TRUE(logged("no loader for class 'TestPanel'"));

    library->registerNodeLoader("TestPanel",
                                CustomClassLoader<layouttest::TestPanel, LayerLoader>::create());
    EXPECT_NE(dynamic_cast<layouttest::TestPanel*>(read(layout)), nullptr);

    // Registering a name again replaces its loader. The layout still reads, but the result is a
    // layer that is no longer a TestPanel.
    library->registerNodeLoader("TestPanel", LayerLoader::create());
    Node* replaced = read(layout);
    EXPECT_NE(replaced, nullptr);
    EXPECT_EQ(dynamic_cast<layouttest::TestPanel*>(replaced), nullptr) << "the newer loader wins";

    // Unregistering does not bring back the loader that was replaced earlier; the name is simply
    // unknown again.
    library->unregisterNodeLoader("TestPanel");
    EXPECT_EQ(read(layout), nullptr);

    // A library made with create() starts empty. It therefore builds `TestPanel` from the one
    // loader added here but does not know even `Node`.
    NodeLoaderLibrary* own = NodeLoaderLibrary::create();
    own->registerNodeLoader("TestPanel", LayerLoader::create());
    EXPECT_NE(read(layout, nullptr, own), nullptr) << "a reader may use its own library";
    EXPECT_EQ(read(R"({"class": "Node"})", nullptr, own), nullptr) << "without the built-ins";

    lines().clear();
    // An empty name and a null loader are both turned down, with one log line each, hence the
    // count of two.
    library->registerNodeLoader("", LayerLoader::create());
    library->registerNodeLoader("Nothing", nullptr);
    EXPECT_EQ(lines().size(), 2u);
    EXPECT_EQ(library->getNodeLoader("Nothing"), nullptr);
}

// A loader whose class cannot be built.
class FailingLoader : public NodeLoader {
public:
    static FailingLoader* create() {
        auto* loader = new FailingLoader();
        loader->autorelease();
        return loader;
    }
    // Returning null is how a loader says that its node cannot be built. The reader then gives up
    // the whole layout.
    Node* createNode(Node*, const LayoutNode&, LayoutReader&) override { return nullptr; }
};

TEST_F(ReaderTest, ANodeThatCannotBeCreatedRefusesTheLayoutBeforeAnyCallback) {
    NodeLoaderLibrary::getInstance()->registerNodeLoader("Broken", FailingLoader::create());
    RefPtr<RecordingOwner> owner = RecordingOwner::make();
    // The root is fine and has a member, and the failure comes from its child. If members were
    // handed out while the tree was growing, the owner would already have been given `_root`. The
    // empty journal shows that the callbacks wait until the nodes exist.
    EXPECT_EQ(read(R"({"class": "Node", "member": "_root", "children": [
        {"class": "Node", "customClass": "Broken"}]})",
                   owner.get()),
              nullptr);
    EXPECT_TRUE(logged("class 'Broken' created no node"));
    EXPECT_TRUE(journal().empty());
}

// An owner that starts another read on the reader that is calling it.
class ReenteringOwner : public Ref, public MemberVariableAssigner {
public:
    bool onAssignCCBMemberVariable(Ref*, const std::string&, Node*) override {
        // Passes itself as the owner again, so an accepted inner read would meet the same member,
        // call back here and recurse without end.
        nested = reader->readNodeGraphFromData(bytes->data(), bytes->size(), this, Size(), "inner");
        return true;
    }
    // Borrowed pointers: the test sets both before it reads, and the objects must outlive the read
    // because the callback uses them.
    LayoutReader* reader = nullptr;
    const std::vector<std::uint8_t>* bytes = nullptr;
    // Starts as a non-null marker that is never dereferenced. Finding null later proves that the
    // callback ran and that its read was refused; a null start could not tell this from a callback
    // that never came.
    Node* nested = reinterpret_cast<Node*>(1);
};

TEST_F(ReaderTest, AReadFromInsideACallbackOfTheSameReaderIsRefused) {
    // compile() is given the whole document with its "root" key, while the read() helper in the
    // other tests is given just the root node.
    const std::vector<std::uint8_t> bytes =
        compile(R"({"root": {"class": "Node", "member": "_x"}})");
    LayoutReader reader;
    RefPtr<ReenteringOwner> owner = adoptRef(new ReenteringOwner());
    owner->reader = &reader;
    owner->bytes = &bytes;
    EXPECT_NE(
        reader.readNodeGraphFromData(bytes.data(), bytes.size(), owner.get(), Size(), "outer"),
        nullptr);
    EXPECT_EQ(owner->nested, nullptr);
    EXPECT_TRUE(logged("layout inner: refused, the reader is busy with outer"));
    // The busy state has to end with the outer read, or a reader would work just once. There is no
    // owner this time, so no nested read is tried.
    EXPECT_NE(reader.readNodeGraphFromData(bytes.data(), bytes.size(), nullptr, Size(), "again"),
              nullptr)
        << "the reader is free again afterwards";
}

TEST_F(ReaderTest, AFileOverTheSizeLimitIsRefusedUnread) {
    // One byte over the limit of 4194304. The filler is no valid layout either, so the size
    // message shows that the length is judged before the content.
    write("menus/huge.ccbi", std::string(layoutformat::kMaxFileSize + 1, 'C'));
    LayoutReader reader;
    EXPECT_EQ(reader.readNodeGraphFromFile("menus/huge.ccbi"), nullptr);
    EXPECT_TRUE(logged("layout menus/huge.ccbi: refused, larger than 4194304 bytes"));
}

// --- Built-in loaders of pictures, text, buttons and particles --------------------------------

class BuiltInLoaderTest : public layouttest::LayoutTest {
protected:
    // Prepares one picture file and three named frames of one sheet. The frames differ in size
    // (20x10, 24x12, 30x15) and lie at separate heights of the texture, so a mix-up shows in the
    // node's size as well as in the frame.
    void SetUp() override {
        LayoutTest::SetUp();
        write("pics/logo.png", texturestest::FakeImageCodec::picture(40, 30));
        Texture2D* sheet = Texture2D::create("sheet.png", Size(256, 256));
        frames()->addSpriteFrame(SpriteFrame::create(sheet, Rect(0, 0, 20, 10)), "up.png");
        frames()->addSpriteFrame(SpriteFrame::create(sheet, Rect(0, 20, 24, 12)), "down.png");
        frames()->addSpriteFrame(SpriteFrame::create(sheet, Rect(0, 40, 30, 15)), "off.png");
    }
    // Gives the registered frame itself, so the button and nine-slice tests compare for the same
    // object and not for an equal rectangle.
    static SpriteFrame* frame(const char* name) { return frames()->findSpriteFrame(name); }
};

TEST_F(BuiltInLoaderTest, SpritesShowAFrameOfASheetOrAPictureFile) {
    // The frame is found by its own name, under which SetUp registered it. The size expected below
    // is that of the frame, 20 by 10, not of the 256 by 256 sheet.
    auto* fromSheet = dynamic_cast<Sprite*>(read(nodeWith("Sprite", R"(
        "spriteFrame": {"type": "spriteFrame", "sheet": "ui.plist", "frame": "up.png"},
        "flipX": {"type": "bool", "value": true})")));
    ASSERT_NE(fromSheet, nullptr);
    EXPECT_TRUE(fromSheet->isFrameDisplayed(frame("up.png")));
    EXPECT_TRUE(fromSheet->isFlippedX());
    EXPECT_EQ(fromSheet->getContentSize(), Size(20, 10));

    // The `file` form bypasses the sheets: the whole picture becomes the sprite, so its size is
    // that of the picture, 40 by 30.
    auto* fromFile = dynamic_cast<Sprite*>(read(nodeWith("Sprite", R"(
        "spriteFrame": {"type": "spriteFrame", "file": "pics/logo.png"})")));
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(fromFile->getTexture(), nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size(40, 30));

    // A missing frame is milder than a node that cannot be created: the layout is still returned,
    // and the log names both the frame and the sheet it was expected in.
    lines().clear();
    auto* missing = dynamic_cast<Sprite*>(read(nodeWith("Sprite", R"(
        "spriteFrame": {"type": "spriteFrame", "sheet": "ui.plist", "frame": "gone.png"})")));
    ASSERT_NE(missing, nullptr) << "a missing picture leaves the sprite empty";
    EXPECT_EQ(missing->getTexture(), nullptr);
    EXPECT_TRUE(logged("layout test.ccbi: no sprite frame 'gone.png' of 'ui.plist'"));
}

TEST_F(BuiltInLoaderTest, ColourLayersTakeTheNodesColourAndOpacity) {
    // The colour and opacity properties must reach the layer's own fill. The size of 100 percent
    // resolves to the full 1000 by 500 container.
    auto* layer = dynamic_cast<LayerColor*>(read(nodeWith("LayerColor", R"(
        "color": {"type": "color3", "value": [10, 20, 30]},
        "opacity": {"type": "byte", "value": 99},
        "contentSize": {"type": "size", "value": [100, 100], "unit": "percent"})")));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(layer->getOpacity(), 99);
    EXPECT_EQ(layer->getContentSize(), Size(1000, 500));
}

TEST_F(BuiltInLoaderTest, LabelsAreCreatedWithTheirTextAndFont) {
    // Alignments are stored as words and turned into enum values by the loader. The dimensions
    // keep their height of 0 beside a width of 200; a zero is not replaced by a default.
    auto* label = dynamic_cast<Label*>(read(nodeWith("Label", R"(
        "text": {"type": "string", "value": "Score"},
        "fontFile": {"type": "string", "value": "fonts/ui.ttf"},
        "fontSize": {"type": "float", "value": 28},
        "dimensions": {"type": "size", "value": [200, 0]},
        "horizontalAlignment": {"type": "string", "value": "center"},
        "verticalAlignment": {"type": "string", "value": "bottom"},
        "color": {"type": "color3", "value": [255, 0, 0]})")));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Score");
    EXPECT_EQ(label->getFontFile(), "fonts/ui.ttf");
    EXPECT_EQ(label->getFontSize(), 28.0f);
    EXPECT_EQ(label->getDimensions(), Size(200, 0));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::BOTTOM);
    EXPECT_EQ(label->getColor(), Color3B(255, 0, 0));

    // An unknown alignment word costs a log line, not the label.
    lines().clear();
    ASSERT_NE(
        read(nodeWith("Label", R"("horizontalAlignment": {"type": "string", "value": "middle"})")),
        nullptr);
    EXPECT_TRUE(logged("label alignment 'middle' is not known"));
}

TEST_F(BuiltInLoaderTest, NineSliceSpritesTakeFrameInsetsAndSize) {
    // The insets are x, y, width and height inside the 30 by 15 frame. They leave 5 on the left
    // and 30 - 25 = 5 on the right, and 4 below and above, since 15 - 11 = 4. The preferred size
    // is independent of the frame and may be far larger.
    auto* sprite = dynamic_cast<Scale9Sprite*>(read(nodeWith("Scale9Sprite", R"(
        "spriteFrame": {"type": "spriteFrame", "sheet": "ui.plist", "frame": "off.png"},
        "capInsets": {"type": "rect", "value": [5, 4, 20, 7]},
        "preferredSize": {"type": "size", "value": [300, 60]})")));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrame(), frame("off.png"));
    EXPECT_EQ(sprite->getCapInsets(), Rect(5, 4, 20, 7));
    EXPECT_EQ(sprite->getPreferredSize(), Size(300, 60));
}

TEST_F(BuiltInLoaderTest, ButtonsTakeAPicturePerStateATitleAndTheirFlags) {
    // Mixes the button's own properties with `tag`, which belongs to any node, so the button
    // loader must pass on what it does not handle itself.
    auto* button = dynamic_cast<ControlButton*>(read(nodeWith("ControlButton", R"(
        "backgroundNormal": {"type": "spriteFrame", "sheet": "ui.plist", "frame": "up.png"},
        "backgroundHighlighted": {"type": "spriteFrame", "sheet": "ui.plist", "frame": "down.png"},
        "backgroundDisabled": {"type": "spriteFrame", "sheet": "ui.plist", "frame": "off.png"},
        "title": {"type": "string", "value": "Play"},
        "titleSelected": {"type": "string", "value": "Chosen"},
        "titleColor": {"type": "color3", "value": [0, 255, 0]},
        "titleFont": {"type": "string", "value": "fonts/ui.ttf"},
        "titleFontSize": {"type": "float", "value": 30},
        "zoomOnTouchDown": {"type": "bool", "value": true},
        "selected": {"type": "bool", "value": true},
        "tag": {"type": "integer", "value": 3})")));
    ASSERT_NE(button, nullptr);
    // A property that the loader did not know would leave a line with "ignores", so this one check
    // covers the whole list above.
    EXPECT_FALSE(logged("ignores"));
    EXPECT_EQ(button->getBackgroundSpriteFrameForState(Control::State::NORMAL), frame("up.png"));
    EXPECT_EQ(button->getBackgroundSpriteFrameForState(Control::State::HIGHLIGHTED),
              frame("down.png"));
    EXPECT_EQ(button->getBackgroundSpriteFrameForState(Control::State::DISABLED), frame("off.png"));
    // No picture was given for the selected state, so the normal one stands in.
    EXPECT_EQ(button->getBackgroundSpriteFrameForState(Control::State::SELECTED), frame("up.png"));
    ASSERT_NE(button->getTitleLabel(), nullptr) << "a title font makes a label";
    EXPECT_EQ(button->getTitleLabel()->getFontFile(), "fonts/ui.ttf");
    EXPECT_EQ(button->getTitleLabel()->getFontSize(), 30.0f);
    // The label shows the title of the current state: `selected` is set, so "Chosen" replaces
    // "Play".
    EXPECT_EQ(button->getTitleLabel()->getString(), "Chosen") << "the button is selected";
    // `titleColor` has no state in its name and is asked for here in the highlighted state, which
    // shows that the other states fall back to it.
    EXPECT_EQ(button->getTitleColorForState(Control::State::HIGHLIGHTED), Color3B(0, 255, 0));
    EXPECT_TRUE(button->getZoomOnTouchDown());
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(button->getTag(), 3);
}

TEST_F(BuiltInLoaderTest, ParticleSystemsComeFromTheirDescriptionFile) {
    // The description must exist before the read, because the system is built from it when the
    // node is created. The 12 in it comes back below as the particle total.
    write("effects/stars.plist",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
          "<key>maxParticles</key><integer>12</integer>"
          "<key>particleLifespan</key><real>0.5</real></dict></plist>");
    auto* system = dynamic_cast<ParticleSystem*>(read(nodeWith("ParticleSystem", R"(
        "file": {"type": "string", "value": "effects/stars.plist"},
        "autoRemoveOnFinish": {"type": "bool", "value": true},
        "position": {"type": "position", "value": [5, 6]})")));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 12);
    EXPECT_EQ(system->getPosition(), Vec2(5, 6));

    // This description was never written, so the child cannot be created and the whole tree is
    // refused, though its root is valid.
    RefPtr<RecordingOwner> owner = RecordingOwner::make();
    EXPECT_EQ(read(R"({"class": "Node", "member": "_x", "children": [)" +
                       nodeWith("ParticleSystem",
                                R"("file": {"type": "string", "value": "effects/none.plist"})") +
                       "]}",
                   owner.get()),
              nullptr);
    EXPECT_TRUE(logged("class 'ParticleSystem' created no node"));
    // Leaving the file out fails in the same way, but with a log line of its own that gives the
    // reason.
    EXPECT_EQ(read(nodeWith("ParticleSystem", "")), nullptr);
    EXPECT_TRUE(logged("a particle system needs a file"));
    // The owner of the refused tree was not called, although the root has a member for it.
    EXPECT_TRUE(journal().empty());
}

}  // namespace
