// The layout compiler refuses what the format does not allow, naming the file and the place.

#include "tools/layout/LayoutCompiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/LayoutDocument.h"

namespace {

// One document that must be refused. The table in the first test holds these, and its loop runs
// the compiler on each.
struct Refusal {
    // Shown when a check fails, to tell which entry of the table it was.
    const char* what;
    std::string json;
    std::string error;  ///< a message the compiler must give (whole message or a part of it)
};

// Wraps the JSON of a node into a complete document, so error paths for it begin with /root.
std::string root(const std::string& node) {
    return "{\"root\": " + node + "}";
}
// Takes the inside of a "properties" object, name included, for a plain Node. Several properties
// can be passed with commas between them, which is how the duplicate key case is built.
std::string withProperty(const std::string& property) {
    return root("{\"class\": \"Node\", \"properties\": {" + property + "}}");
}

// Looks for the part anywhere in a message, so a table entry may leave out the file name or the
// end of the text.
bool contains(const std::vector<std::string>& messages, const std::string& part) {
    for (const std::string& message : messages) {
        if (message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Runs the whole table against one file name. Faults in the JSON syntax are reported by line and
// column, while faults in the content are reported by the path of keys and array indexes that
// leads to them.
TEST(LayoutCompilerTest, RefusesWhatTheFormatDoesNotAllow) {
    // In the first entry the stray brace is the twelfth character of the second line, hence 2:12,
    // with both counted from 1. Array indexes in paths count from 0, so the bad fourth channel of
    // the color4 is value/3. A key can be valid for one property type only: "unit" belongs to a
    // position and is unknown in a scale. The member bound twice is written once as a plain string
    // and once as an object, and both forms count as the same member.
    const std::vector<Refusal> refusals = {
        {"malformed JSON", "{\"root\": {\n  \"class\": }", "menu.json:2:12: "},
        {"text after the document", root("{\"class\": \"Node\"}") + " x", "menu.json:1:"},
        {"no root", "{}", "menu.json: /: missing \"root\""},
        {"unknown top-level key", "{\"root\": {\"class\": \"Node\"}, \"rooot\": 1}",
         "menu.json: /rooot: unknown key"},
        {"unknown node key", root("{\"class\": \"Node\", \"propertys\": {}}"),
         "menu.json: /root/propertys: unknown key"},
        {"unknown class", root("{\"class\": \"Widget\"}"),
         "menu.json: /root/class: unknown class \"Widget\""},
        {"no class", root("{\"member\": \"_a\"}"), "menu.json: /root: missing \"class\""},
        {"children not an array", root("{\"class\": \"Node\", \"children\": {}}"),
         "/root/children: expected an array of nodes"},
        {"unknown property type", withProperty(R"("p": {"type": "vector", "value": 1})"),
         "menu.json: /root/properties/p/type: unknown property type \"vector\""},
        {"property without type", withProperty(R"("p": {"value": 1})"),
         "/root/properties/p/type: missing property type"},
        {"fraction for an integer", withProperty(R"("tag": {"type": "integer", "value": 1.5})"),
         "/root/properties/tag/value: expected a 32-bit integer"},
        {"string for a float", withProperty(R"("rotation": {"type": "float", "value": "9"})"),
         "/root/properties/rotation/value: expected a number"},
        {"number for a bool", withProperty(R"("visible": {"type": "bool", "value": 1})"),
         "/root/properties/visible/value: expected true or false"},
        {"byte too large", withProperty(R"("opacity": {"type": "byte", "value": 256})"),
         "/root/properties/opacity/value: expected an integer from 0 to 255"},
        {"colour channel count", withProperty(R"("color": {"type": "color3", "value": [1, 2]})"),
         "/root/properties/color/value: expected an array of 3 integers"},
        {"colour channel range",
         withProperty(R"("color": {"type": "color4", "value": [1, 2, 3, -1]})"),
         "/root/properties/color/value/3: expected an integer from 0 to 255"},
        {"position with one number",
         withProperty(R"("position": {"type": "position", "value": [1]})"),
         "/root/properties/position/value: expected an array of 2 numbers"},
        {"unknown unit",
         withProperty(R"("position": {"type": "position", "value": [1, 2], "unit": "inch"})"),
         "/root/properties/position/unit: expected one of \"points\", \"percent\""},
        {"unknown corner",
         withProperty(R"("position": {"type": "position", "value": [1, 2], "corner": "middle"})"),
         "/root/properties/position/corner: expected \"bottomLeft\""},
        {"unknown key in a property",
         withProperty(R"("scale": {"type": "scale", "value": 2, "unit": "percent"})"),
         "/root/properties/scale/unit: unknown key"},
        {"sprite frame with file and sheet",
         withProperty(
             R"("f": {"type": "spriteFrame", "file": "a.png", "sheet": "s.plist", "frame": "b"})"),
         "/root/properties/f: a sprite frame needs \"sheet\" and \"frame\", or \"file\""},
        {"selector without a name",
         withProperty(R"("action": {"type": "controlSelector", "selector": ""})"),
         "/root/properties/action/selector: expected a non-empty string"},
        {"unknown selector target",
         withProperty(R"("action": {"type": "menuSelector", "selector": "a", "target": "parent"})"),
         "/root/properties/action/target: expected \"owner\" or \"root\""},
        {"unknown control event",
         withProperty(
             R"("action": {"type": "controlSelector", "selector": "a", "events": ["tap"]})"),
         "/root/properties/action/events/0: unknown control event"},
        {"duplicate property", withProperty(R"("tag": {"type": "integer", "value": 1},
                                                "tag": {"type": "integer", "value": 2})"),
         "/root/properties/tag: duplicate key"},
        {"custom property of no kind",
         root(R"({"class": "Node", "customProperties": {"List": [1, 2]}})"),
         "/root/customProperties/List: expected a boolean, a number, a string"},
        {"custom property of an unknown type",
         root(R"({"class": "Node", "customProperties": {"C": {"type": "color", "value": 1}}})"),
         "/root/customProperties/C/type: unknown custom property type \"color\""},
        {"custom integer with a fraction",
         root(R"({"class": "Node", "customProperties": {"N": {"type": "integer", "value": 0.5}}})"),
         "/root/customProperties/N/value: expected a 32-bit integer"},
        {"member bound twice",
         root(R"({"class": "Node", "children": [{"class": "Node", "member": "_a"},
                  {"class": "Node", "member": {"name": "_a", "target": "owner"}}]})"),
         "/root/children/1/member: member \"_a\" is bound twice"},
        {"member target", root(R"({"class": "Node", "member": {"name": "_a", "target": "me"}})"),
         "/root/member/target: expected \"owner\" or \"root\""},
    };
    for (const Refusal& refusal : refusals) {
        // Filled beforehand so that the check below proves something: a refused document must
        // leave the output empty, not merely untouched.
        std::vector<std::uint8_t> bytes = {1, 2, 3};
        std::vector<std::string> errors;
        // These checks do not stop the loop, so one run reports every entry that fails.
        EXPECT_FALSE(layoutcompiler::compile(refusal.json, "menu.json", bytes, errors))
            << refusal.what;
        EXPECT_TRUE(bytes.empty()) << refusal.what;
        // Other messages may be present too. On a failure only the first is printed, and front()
        // is called only if there is one.
        EXPECT_TRUE(contains(errors, refusal.error))
            << refusal.what << ": got " << (errors.empty() ? "nothing" : errors.front());
    }
}

// An unknown class on the parent must not keep the compiler from checking its children. "Nod" and
// "Sprit" give one error each, and the count of 2 also rules out follow-up errors.
TEST(LayoutCompilerTest, ReportsEveryProblemOfAFile) {
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> errors;
    EXPECT_FALSE(layoutcompiler::compile(
        root(R"({"class": "Nod", "children": [{"class": "Sprit"}]})"), "m.json", bytes, errors));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(contains(errors, "m.json: /root/children/0/class: unknown class \"Sprit\""));
}

TEST(LayoutCompilerTest, NestingIsLimitedLikeTheReader) {
    // The depth counts nodes, and the innermost one is made before the loop, which is why that
    // starts at 1. A depth of 3 wraps the first node twice.
    auto nested = [](int depth) {
        std::string node = "{\"class\": \"Node\"}";
        for (int i = 1; i < depth; ++i) {
            node = "{\"class\": \"Node\", \"children\": [" + node + "]}";
        }
        return root(node);
    };
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> errors;
    // The compiler and the document reader must agree on the limit. Whatever the compiler accepts
    // at full depth has to be parsed by LayoutDocument as well, or a layout could be built and
    // then fail to load.
    ASSERT_TRUE(layoutcompiler::compile(nested(engine::layoutformat::kMaxDepth), "deep.json", bytes,
                                        errors));
    engine::LayoutDocument document;
    std::string error;
    EXPECT_TRUE(document.parse(bytes.data(), bytes.size(), error)) << error;
    // Each level holds a single node, so the node count equals the depth.
    EXPECT_EQ(document.getNodeCount(), static_cast<std::size_t>(engine::layoutformat::kMaxDepth));

    EXPECT_FALSE(layoutcompiler::compile(nested(engine::layoutformat::kMaxDepth + 1), "deep.json",
                                         bytes, errors));
    // The number is written out in the expected text, so a new limit means changing it here too.
    EXPECT_TRUE(contains(errors, "nested deeper than 64"));
}

// Compiles a layout to bytes, parses those with LayoutDocument and compares the fields with the
// JSON. This covers both sides of the binary format in one pass, so a change to one side alone
// shows up here.
TEST(LayoutCompilerTest, ValuesArriveInTheDocumentAsWritten) {
    const std::string json = root(R"({"class": "Sprite", "customClass": "Candy",
        "member": {"name": "_candy", "target": "root"},
        "properties": {
            "spriteFrame": {"type": "spriteFrame", "sheet": "menus.plist", "frame": "kreker.png"},
            "color": {"type": "color4", "value": [1, 2, 3, 4]},
            "capInsets": {"type": "rect", "value": [1, 2, 3, 4.5]},
            "go": {"type": "controlSelector", "selector": "actionGo", "target": "root",
                   "events": ["touchDown", "valueChanged"]}},
        "customProperties": {"Big": 2147483647, "Small": -1.5e-3, "Name": "x"}})");
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> errors;
    ASSERT_TRUE(layoutcompiler::compile(json, "v.json", bytes, errors));
    engine::LayoutDocument document;
    std::string error;
    ASSERT_TRUE(document.parse(bytes.data(), bytes.size(), error)) << error;
    // Refers to a node held by the document, so the document has to outlive these checks.
    const engine::LayoutNode& node = document.getRoot();
    EXPECT_EQ(node.className, "Sprite");
    // The custom class takes precedence over "Sprite" when a loader is chosen, while className
    // keeps the plain class.
    EXPECT_EQ(node.loaderClassName(), "Candy");
    EXPECT_EQ(node.memberName, "_candy");
    EXPECT_EQ(node.memberTarget, engine::layoutformat::Target::ROOT);
    // Guards the indexes below. They follow the order in the JSON, which is not alphabetical, so
    // that order must survive compiling.
    ASSERT_EQ(node.properties.size(), 4u);
    EXPECT_EQ(node.properties[0].sheet, "menus.plist");
    // The text field has more than one use: it holds the frame name of a sprite frame here and the
    // selector name of "go" below.
    EXPECT_EQ(node.properties[0].text, "kreker.png");
    EXPECT_EQ(node.properties[1].color, engine::Color4B(1, 2, 3, 4));
    EXPECT_EQ(node.properties[2].rect, engine::Rect(1, 2, 3, 4.5f));
    EXPECT_EQ(node.properties[3].text, "actionGo");
    EXPECT_EQ(node.properties[3].target, engine::layoutformat::Target::ROOT);
    // Each event name sets one bit, and the bits are combined. "touchDown" is bit 0 and
    // "valueChanged" is bit 8, so the expected mask is 1 + 256 = 257.
    EXPECT_EQ(node.properties[3].events, (1u << 0) | (1u << 8));
    // Custom properties given as bare JSON values get their kind from the value itself, and they
    // too keep their order.
    ASSERT_EQ(node.customProperties.size(), 3u);
    // The largest 32-bit integer must come through exactly. A float could not hold it and would
    // round it to 2147483648.
    EXPECT_EQ(node.customProperties[0].toValue(), engine::Value(2147483647));
    // Numbers with a fraction are compared as float, so the expected value carries the f suffix:
    // 0.0015 has no exact binary form, and the double nearest to it is a different number.
    EXPECT_EQ(node.customProperties[1].toValue(), engine::Value(-1.5e-3f));
    EXPECT_EQ(node.customProperties[2].toValue(), engine::Value("x"));
}

}  // namespace
