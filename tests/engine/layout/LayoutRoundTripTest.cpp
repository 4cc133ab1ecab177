// A layout compiled by the build (tests/engine/data/layouts/popup.json) read back: a custom
// class registered at run time, members for the owner and for the root, control selectors,
// custom properties of every kind, in document order; and corrupt copies of the same file
// refused before any callback.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/layout/CustomClassLoader.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutFormat.h"
#include "engine/layout/LayoutTestSupport.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/ControlButton.h"

namespace {

using namespace engine;
using layouttest::journal;
using layouttest::RecordingOwner;
using layouttest::TestPanel;

// Wrapping the macro in std::string turns the + into a concatenation, since two character pointers
// cannot be added.
const std::string kLayout = std::string(CRUMBLETON_TEST_LAYOUTS_DIR) + "/popup.ccbi";

// Binary mode keeps each byte as stored. A file that cannot be opened yields an empty vector
// rather than an error, so a caller has to check the size before indexing.
std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class LayoutRoundTripTest : public layouttest::LayoutTest {
protected:
    // The base SetUp must run first: it destroys the global loader library and clears the journal,
    // so a class registered earlier would be lost. The base TearDown destroys the library again,
    // which keeps this registration out of other tests.
    void SetUp() override {
        LayoutTest::SetUp();
        NodeLoaderLibrary::getInstance()->registerNodeLoader(
            "TestPanel", CustomClassLoader<TestPanel, LayerLoader>::create());
        owner = RecordingOwner::make();
    }

    // Reads from memory, with "popup.ccbi" serving as the name that the refusal log lines carry.
    // The vector may be empty, in which case data() may be null and the size is 0.
    Node* readBytes(const std::vector<std::uint8_t>& bytes) {
        LayoutReader reader;
        return reader.readNodeGraphFromData(bytes.data(), bytes.size(), owner.get(),
                                            Size(1024.0f, 768.0f), "popup.ccbi");
    }

    // Taps `node` in its middle through the event dispatcher.
    static void tap(Node* node) {
        // The middle is taken in the node's own space and then converted, so it also holds for
        // _btnYes, whose parent is scaled 2 by 3 and rotated by 30 degrees. For that 80 x 40
        // button the local point is (40, 20).
        const Vec2 middle = node->convertToWorldSpace(
            Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
        EventDispatcher* dispatcher = director()->getEventDispatcher();
        // Both calls use touch id 0 and the same point, so the touch is released where it began
        // and counts as ending inside the button.
        dispatcher->dispatchTouchBegan(0, middle);
        dispatcher->dispatchTouchEnded(0, middle);
    }

    // Keeps the owner alive for the whole test, as the reader is handed only a raw pointer. The
    // owner in turn holds references to the nodes in its members map.
    RefPtr<RecordingOwner> owner;
};

TEST_F(LayoutRoundTripTest, BindsEveryNameInDocumentOrder) {
    LayoutReader reader;
    Node* root = reader.readNodeGraphFromFile(kLayout, owner.get());
    ASSERT_NE(root, nullptr) << (lines().empty() ? "" : lines().front());

    // OverlayColor is listed twice because the panel declines it and the owner is asked next. A
    // button's control selectors come before its member name, and the panel's loaded line comes
    // last, when its children are in place.
    const std::vector<std::string> expected = {
        "panel custom OverlayOpacity=200",
        "panel custom AppearenceDuration=0.5f",
        "panel custom CustomOverlay=true",
        "panel custom OverlayColor=\"10;20;30\"",
        "owner custom OverlayColor=\"10;20;30\"",
        "owner member _lcBackground",
        "owner member _nodeYes",
        "owner control actionYes",
        "owner control actionPressed",
        "owner member _btnYes",
        "owner control actionNo",
        "owner member _btnNo",
        "owner custom Sound=\"sounds/click\"",
        "owner custom Weight=2f",
        "panel member title",
        "panel loaded with 4 children",
    };
    // Comparing the whole list makes a missing, extra or reordered callback fail, not just a wrong
    // one.
    EXPECT_EQ(journal(), expected);
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(lines().empty()) << lines().front();

    auto* panel = dynamic_cast<TestPanel*>(root);
    ASSERT_NE(panel, nullptr) << "the registered custom class builds the root";
    EXPECT_EQ(panel->getTag(), 7);
    EXPECT_EQ(panel->getContentSize(), Size(400.0f, 300.0f));
    // operator[] inserts a default Value for a name that never arrived, so a lost property shows
    // up as a mismatch instead of a crash.
    EXPECT_EQ(panel->customs["OverlayOpacity"], Value(200));
    EXPECT_EQ(panel->customs["AppearenceDuration"], Value(0.5f));
    EXPECT_EQ(panel->customs["CustomOverlay"], Value(true));
    EXPECT_EQ(owner->customs["OverlayColor"], Value("10;20;30"));
    EXPECT_EQ(owner->customs["Weight"], Value(2.0f));

    auto* background = owner->member<LayerColor>("_lcBackground");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getParent(), root);
    EXPECT_EQ(background->getContentSize(), Size(400.0f, 300.0f)) << "100 % of the parent";
    EXPECT_EQ(background->getColor(), Color3B(0, 0, 64));
    EXPECT_EQ(background->getOpacity(), 180);

    Node* yes = owner->member("_nodeYes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->getPosition(), Vec2(200.0f, 75.0f)) << "50 % and 25 % of 400 x 300";
    EXPECT_EQ(yes->getScaleX(), 2.0f);
    EXPECT_EQ(yes->getScaleY(), 3.0f);
    EXPECT_EQ(yes->getRotation(), 30.0f);
    EXPECT_EQ(yes->getLocalZOrder(), 5);
    // _nodeYes is bound before _btnNo and title, so its place at the end comes from its z-order of
    // 5 and not from document order.
    EXPECT_EQ(root->getChildren().back(), yes) << "the highest z-order is drawn last";

    auto* yesButton = owner->member<ControlButton>("_btnYes");
    ASSERT_NE(yesButton, nullptr);
    EXPECT_EQ(yesButton->getParent(), yes);
    EXPECT_EQ(yesButton->getContentSize(), Size(80.0f, 40.0f));
    EXPECT_EQ(yesButton->getTitleForState(Control::State::HIGHLIGHTED), "Yes");

    auto* noButton = owner->member<ControlButton>("_btnNo");
    ASSERT_NE(noButton, nullptr);
    // In a 400 x 300 parent, offsets of 10 and 20 from the top right corner give 400 - 10 = 390
    // and 300 - 20 = 280.
    EXPECT_EQ(noButton->getPosition(), Vec2(390.0f, 280.0f)) << "measured from the top right";
    EXPECT_FALSE(noButton->isEnabled());

    ASSERT_NE(panel->title, nullptr);
    EXPECT_FALSE(panel->title->isVisible());
    EXPECT_EQ(panel->title->getOpacity(), 128);
}

TEST_F(LayoutRoundTripTest, ResolvedSelectorsFireOnTouches) {
    LayoutReader reader;
    Node* root = reader.readNodeGraphFromFile(kLayout, owner.get());
    ASSERT_NE(root, nullptr);
    Scene* scene = Scene::create();
    scene->addChild(root);
    director()->runWithScene(scene);
    director()->step(0.0f);
    // Loading has already filled the journal with binding callbacks; dropping them leaves only
    // what the taps fire.
    journal().clear();

    tap(owner->member("_btnYes"));
    tap(owner->member("_btnNo"));  // disabled
    // One tap on _btnYes runs two handlers, one for the press and one for the release. The
    // disabled _btnNo adds nothing, although its actionNo selector was resolved during loading.
    const std::vector<std::string> expected = {
        "fired actionPressed:" + layouttest::bits(Control::EventType::TOUCH_DOWN),
        "fired actionYes:" + layouttest::bits(Control::EventType::TOUCH_UP_INSIDE),
    };
    EXPECT_EQ(journal(), expected);
}

// Where the root node's class index sits: after the header and the string table.
std::size_t rootOffset(const std::vector<std::uint8_t>& bytes) {
    // memcpy allows a read at any offset, aligned or not, which matters because strings of any
    // length precede the later fields. The value is taken in the machine's own byte order.
    auto u32 = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    };
    std::size_t at = layoutformat::kHeaderSize;
    const std::uint32_t count = u32(at);
    at += 4;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each string is a 4-byte length followed by that many bytes: lengths 3 and 5 advance the
        // offset by 7 and then 9. Nothing is checked against the buffer's end, so the bytes must
        // come from an intact file.
        at += 4 + u32(at);
    }
    return at;
}

TEST_F(LayoutRoundTripTest, CorruptCopiesAreRefusedBeforeAnyCallback) {
    const std::vector<std::uint8_t> good = fileBytes(kLayout);
    // Stops here if the file could not be read: with no bytes the truncation loop would run zero
    // times and the corruptions would index past the end.
    ASSERT_GT(good.size(), 100u);

    // Tries every proper prefix, from no bytes at all up to one byte short of the full file.
    for (std::size_t size = 0; size < good.size(); ++size) {
        const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + size);
        // Without this, a refusal logged for an earlier size would satisfy the check for this one.
        lines().clear();
        EXPECT_EQ(readBytes(truncated), nullptr) << "truncated to " << size << " bytes";
        EXPECT_TRUE(logged("layout popup.ccbi: refused")) << "truncated to " << size;
    }

    struct Corruption {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> apply;
        const char* logs;
    };
    const std::vector<Corruption> corruptions = {
        {"wrong magic", [](auto& b) { b[0] = 'X'; }, "bad magic"},
        {"wrong version", [](auto& b) { b[4] = 2; }, "unsupported version 2"},
        {"class index past the string table",
         [](auto& b) {
             // The offset is computed while the copy is still intact. Setting the two low bytes to
             // 0xFF gives 65535, the index named in the expected log text.
             const std::size_t at = rootOffset(b);
             b[at] = 0xFF;
             b[at + 1] = 0xFF;
         },
         "string index 65535 outside the table"},
        {"string count larger than the file",
         [](auto& b) {
             b[layoutformat::kHeaderSize + 2] = 0x01;  // 65536 + the real count
         },
         "bad string count"},
        {"a byte appended", [](auto& b) { b.push_back(0); }, "extra bytes"},
    };
    for (const Corruption& corruption : corruptions) {
        // Each case starts from a fresh copy, so one corruption cannot hide behind another.
        std::vector<std::uint8_t> bytes = good;
        corruption.apply(bytes);
        lines().clear();
        EXPECT_EQ(readBytes(bytes), nullptr) << corruption.what;
        EXPECT_TRUE(logged(corruption.logs))
            << corruption.what << ": " << (lines().empty() ? "" : lines().front());
    }
    // Covers all the truncated and corrupted reads at once, as the journal is not cleared in
    // between. It has to precede the final read, which fills the journal.
    EXPECT_TRUE(journal().empty()) << "no callback fires for a refused file: " << journal().front();
    EXPECT_NE(readBytes(good), nullptr) << "the untouched file still reads";
}

TEST_F(LayoutRoundTripTest, UnregisteredCustomClassOrMissingFileGivesNull) {
    // Undoes the registration made in SetUp, so the same intact file now fails on its root class.
    NodeLoaderLibrary::getInstance()->unregisterNodeLoader("TestPanel");
    LayoutReader reader;
    EXPECT_EQ(reader.readNodeGraphFromFile(kLayout, owner.get()), nullptr);
    EXPECT_TRUE(logged("no loader for class 'TestPanel'"));

    EXPECT_EQ(reader.readNodeGraphFromFile("menus/missing.ccbi", owner.get()), nullptr);
    EXPECT_TRUE(logged("layout menus/missing.ccbi: file not found"));
    // Neither failed read may have reached the owner.
    EXPECT_TRUE(journal().empty());
}

}  // namespace
