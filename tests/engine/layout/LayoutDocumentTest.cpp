// Hand-made binary layouts that no compiler writes: the parser refuses each one with a reason.

#include "engine/layout/LayoutDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::LayoutDocument;
namespace fmt = engine::layoutformat;

// Builds a layout byte by byte in the order the parser reads it. The appending methods return the
// object itself, so a whole record can be written as one chain, and add() splices in a part that
// was built separately.
class Bytes {
public:
    Bytes& u8(std::uint32_t v) {
        data.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // Low byte first: u16(0x0102) appends 02 then 01. Higher bits are dropped by the cast in u8,
    // so a value above 0xFFFF would be cut without notice.
    Bytes& u16(std::uint32_t v) { return u8(v & 0xFF).u8(v >> 8); }
    Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    // The bits are copied, not converted, so NaN and infinity reach the parser as they are.
    Bytes& f32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    Bytes& add(const Bytes& other) {
        data.insert(data.end(), other.data.begin(), other.data.end());
        return *this;
    }
    std::vector<std::uint8_t> data;
};

// The string table every case uses: 0 "", 1 "Node", 2 "p", 3 "_m".
std::vector<std::uint8_t> file(const Bytes& body,
                               const std::vector<std::string>& strings = {"", "Node", "p", "_m"}) {
    // Eight header bytes come first: four for the magic, two for the version and two zero bytes.
    // The string count follows.
    Bytes out;
    out.u8('C')
        .u8('R')
        .u8('B')
        .u8('L')
        .u16(fmt::kVersion)
        .u16(0)
        .u32(static_cast<std::uint32_t>(strings.size()));
    for (const std::string& s : strings) {
        // A string is its length and then its bytes, with no terminator, so "Node" takes 4 + 4
        // bytes.
        out.u32(static_cast<std::uint32_t>(s.size()));
        for (char c : s) {
            out.u8(static_cast<std::uint8_t>(c));
        }
    }
    return out.add(body).data;
}

// The head of a node of class "Node": class, custom class, member, target.
Bytes head(std::uint32_t member = 0, std::uint32_t target = 0) {
    // Thirteen bytes: three 32-bit string indices and one target byte. Index 0 is the empty string
    // and means that the field is absent.
    Bytes b;
    b.u32(1).u32(0).u32(member).u8(target);
    return b;
}
// A node with one property (name "p") of `type` and `payload`, no custom properties or children.
Bytes withProperty(std::uint8_t type, const Bytes& payload) {
    // After the head come three lists, each led by a 16-bit count: properties, custom properties,
    // children. Here the counts are 1, 0 and 0, and the property's payload sits between the first
    // two.
    Bytes b = head();
    b.u16(1).u32(2).u8(type).add(payload).u16(0).u16(0);
    return b;
}
Bytes leaf() {
    Bytes b = head();
    b.u16(0).u16(0).u16(0);
    return b;
}

// Success is turned into the text "accepted", so one string comparison covers both outcomes and a
// failed check prints the parser's reason.
std::string parseError(const std::vector<std::uint8_t>& bytes) {
    LayoutDocument document;
    std::string error;
    if (document.parse(bytes.data(), bytes.size(), error)) {
        return "accepted";
    }
    return error;
}

TEST(LayoutDocumentTest, AWellFormedHandMadeFileParses) {
    EXPECT_EQ(parseError(file(leaf())), "accepted");
    EXPECT_EQ(parseError(file(withProperty(7, Bytes().u8(1)))), "accepted");
}

TEST(LayoutDocumentTest, RefusesMalformedContent) {
    // Writes depth - 1 nodes that announce one child each, then a leaf. A child follows its
    // parent's child count directly, so nothing has to be closed: deep(3) is head, head, leaf.
    auto deep = [](int depth) {
        Bytes b;
        for (int i = 1; i < depth; ++i) {
            b.add(head()).u16(0).u16(0).u16(1);
        }
        return b.add(leaf());
    };
    // The root counts as a node too, so with kMaxNodes leaves below it the file holds 4097 nodes,
    // one over the limit.
    Bytes manyChildren = head();
    manyChildren.u16(0).u16(0).u16(fmt::kMaxNodes);
    for (std::uint32_t i = 0; i < fmt::kMaxNodes; ++i) {
        manyChildren.add(leaf());
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // Name indices refer to the default table, so 2 is "p" and 3 is "_m". A member and its target
    // must come together: head(3, 0) and head(0, 1) are both refused. The child count case
    // promises three children and supplies one, so the bytes run out.
    const std::vector<Case> cases = {
        {"empty", {}, "bad magic"},
        {"boolean 2", file(withProperty(7, Bytes().u8(2))), "boolean that is neither 0 nor 1"},
        {"NaN", file(withProperty(5, Bytes().f32(nan))), "number that is not finite"},
        {"infinite point", file(withProperty(3, Bytes().f32(1).f32(inf))), "not finite"},
        {"property type 0", file(withProperty(0, Bytes())), "unknown property type 0"},
        {"property type 99", file(withProperty(99, Bytes())), "unknown property type 99"},
        {"position corner 4", file(withProperty(1, Bytes().u8(4).u8(0).f32(0).f32(0))),
         "bad position corner"},
        {"size unit 3", file(withProperty(2, Bytes().u8(3).f32(0).f32(0))), "bad size unit"},
        {"selector target 0", file(withProperty(15, Bytes().u8(0).u32(2).u32(1))),
         "bad selector target 0"},
        {"no control events", file(withProperty(15, Bytes().u8(1).u32(2).u32(0))),
         "bad control events 0"},
        {"unknown control event", file(withProperty(15, Bytes().u8(1).u32(2).u32(1u << 9))),
         "bad control events"},
        {"sprite frame without a name", file(withProperty(12, Bytes().u32(1).u32(0))),
         "sprite frame without a name"},
        {"member without a target", file(head(3, 0).u16(0).u16(0).u16(0)), "bad member target 0"},
        {"target without a member", file(head(0, 1).u16(0).u16(0).u16(0)), "bad member target 1"},
        {"member target 3", file(head(3, 3).u16(0).u16(0).u16(0)), "bad member target 3"},
        {"custom property of a node type", file(head().u16(0).u16(1).u32(2).u8(1).u16(0)),
         "bad custom property type 1"},
        {"node without a class", file(Bytes().u32(0).u32(0).u32(0).u8(0).u16(0).u16(0).u16(0)),
         "node without a class"},
        {"property without a name", file(head().u16(1).u32(0).u8(6).u32(1).u16(0).u16(0)),
         "property without a name"},
        {"first string not empty", file(leaf(), {"Node", "Node"}), "string 0 is not empty"},
        {"no strings", file(leaf(), {}), "bad string count 0"},
        {"string too long", file(leaf(), {"", std::string(fmt::kMaxStringLength + 1, 'x')}),
         "string of 4097 bytes"},
        {"a child count beyond the data", file(head().u16(0).u16(0).u16(3).add(leaf())),
         "unexpected end of data"},
        {"nested too deep", file(deep(fmt::kMaxDepth + 1)), "deeper than 64"},
        {"too many nodes", file(manyChildren), "more than 4096 nodes"},
    };
    // The parser adds the byte offset to its message, so the expected text is looked for as a part
    // of it.
    for (const Case& c : cases) {
        EXPECT_NE(parseError(c.bytes).find(c.error), std::string::npos)
            << c.what << ": " << parseError(c.bytes);
    }
    // The depth limit is inclusive: 64 levels pass, while the 65 in the table above are refused.
    EXPECT_EQ(parseError(file(deep(fmt::kMaxDepth))), "accepted");
}

// An exact match pins the offset as well as the reason. The string table ends at byte 35 and the
// node head at 48; count, name and type take seven more, which gives 55.
TEST(LayoutDocumentTest, ErrorsGiveTheByteOffset) {
    const std::vector<std::uint8_t> bytes = file(withProperty(99, Bytes()));
    // The offset just past the bad field: header 8, string count 4, strings 4 + 4+4 + 4+1 +
    // 4+2, node head 13, property count 2, name 4, type 1.
    EXPECT_EQ(parseError(bytes), "unknown property type 99 at byte 55");
}

TEST(LayoutDocumentTest, OversizedInputIsRefusedWithoutReadingIt) {
    // Zero bytes would also fail the magic check, so getting the size message shows that the size
    // is tested first.
    std::vector<std::uint8_t> big(fmt::kMaxFileSize + 1, 0);
    EXPECT_NE(parseError(big).find("larger than"), std::string::npos);
}

}  // namespace
