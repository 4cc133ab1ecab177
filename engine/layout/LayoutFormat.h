#pragma once

#include <cstddef>
#include <cstdint>

// The binary layout format (".ccbi"), shared by the runtime reader and the build-time
// compiler. docs/layout-format.md describes it byte by byte. Every number is little-endian.
//
//   header      magic "CRBL", u16 version, u16 reserved (0)
//   strings     u32 count, then count × (u32 byte length, bytes); string 0 is ""
//   root node   class, custom class, member name (u32 string indices), u8 member target,
//               u16 property count + properties, u16 custom property count + custom
//               properties, u16 child count + child nodes (depth first)
//
// Nothing may follow the root node. A string index 0 means "none" where a name is optional.
namespace engine::layoutformat {

inline constexpr std::uint8_t kMagic[4] = {'C', 'R', 'B', 'L'};
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 8;

// Limits the reader enforces (and the compiler respects), so that a corrupt length field
// never asks for a huge allocation and a crafted tree never exhausts the stack.
inline constexpr std::size_t kMaxFileSize = std::size_t{4} * 1024 * 1024;
inline constexpr std::uint32_t kMaxStrings = 65536;
inline constexpr std::uint32_t kMaxStringLength = 4096;
inline constexpr int kMaxDepth = 64;
inline constexpr std::uint32_t kMaxNodes = 4096;
inline constexpr std::uint32_t kMaxProperties = 65536;  // properties and custom properties

// Who receives a member variable or resolves a selector.
enum class Target : std::uint8_t {
    NONE = 0,   // no member name
    OWNER = 1,  // the object handed to the reader
    ROOT = 2,   // the document's root node
};

// The type of a property value; the payload that follows the type byte is given per type.
enum class PropertyType : std::uint8_t {
    POSITION = 1,          // u8 corner, u8 unit, f32 x, f32 y
    SIZE = 2,              // u8 unit, f32 width, f32 height
    POINT = 3,             // f32 x, f32 y
    SCALE = 4,             // f32 x, f32 y
    FLOAT = 5,             // f32
    INTEGER = 6,           // i32
    BOOL = 7,              // u8 (0 or 1)
    BYTE = 8,              // u8
    COLOR3 = 9,            // u8 r, g, b
    COLOR4 = 10,           // u8 r, g, b, a
    STRING = 11,           // u32 string index
    SPRITE_FRAME = 12,     // u32 sheet string index (0: the frame is a file), u32 frame or file
    RECT = 13,             // f32 x, y, width, height
    MENU_SELECTOR = 14,    // u8 target, u32 selector string index
    CONTROL_SELECTOR = 15  // u8 target, u32 selector string index, u32 control events mask
};
inline constexpr std::uint8_t kFirstPropertyType = 1;
inline constexpr std::uint8_t kLastPropertyType = 15;

// Which corner of the parent a position is measured from (x to the right, y up from the
// bottom corners, y down from the top corners).
enum class PositionCorner : std::uint8_t {
    BOTTOM_LEFT = 0,
    TOP_LEFT = 1,
    TOP_RIGHT = 2,
    BOTTOM_RIGHT = 3
};
inline constexpr std::uint8_t kLastPositionCorner = 3;

// How the numbers of a position are meant: points, or percent of the parent's content size.
enum class PositionUnit : std::uint8_t { POINTS = 0, PERCENT = 1 };
inline constexpr std::uint8_t kLastPositionUnit = 1;

// How the numbers of a size are meant: points, percent of the parent's content size, or
// points less than the parent's content size.
enum class SizeUnit : std::uint8_t { POINTS = 0, PERCENT = 1, INSET = 2 };
inline constexpr std::uint8_t kLastSizeUnit = 2;

// The control event bits a control selector may carry (the same bits as Control::EventType).
inline constexpr std::uint32_t kControlEventsMask = (1u << 9) - 1u;

}  // namespace engine::layoutformat
