// Fuzzes FieldShape::createWithLayout with any CSV text: a shape must either be refused (only
// an empty layout or one beyond the largest size is) or be a rectangle of at most
// kMaxSide × kMaxSide whose marked-squares count matches its data.

#include <cstddef>
#include <cstdint>
#include <string>

#include "content/FieldShape.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "fuzz/FuzzSupport.h"

namespace {

void checkShape(const crumbleton::FieldShape& shape) {
    const crumbleton::FieldShape::Layout& data = shape.getData();
    const auto width = static_cast<std::size_t>(shape.getSize().width);
    fuzzsupport::require(!data.empty() && width > 0, "a shape has at least one square");
    fuzzsupport::require(data.size() == shape.getSize().height, "the height is the row count");
    fuzzsupport::require(width <= crumbleton::FieldShape::kMaxSide &&
                             data.size() <= crumbleton::FieldShape::kMaxSide,
                         "an accepted shape is within the largest size");
    std::uint32_t marked = 0;
    for (std::size_t y = 0; y < data.size(); ++y) {
        fuzzsupport::require(data[y].size() == width, "every row is as wide as the shape");
        for (std::size_t x = 0; x < width; ++x) {
            const bool isMarked = data[y][x] != 0;
            marked += isMarked ? 1 : 0;
            fuzzsupport::require(
                shape.isCellMarked(static_cast<int32_t>(x), static_cast<int32_t>(y)) == isMarked,
                "isCellMarked agrees with the data");
        }
    }
    fuzzsupport::require(marked == shape.getCellsCount(), "the marked squares are counted");
    const auto w = static_cast<int32_t>(width);
    const auto h = static_cast<int32_t>(data.size());
    fuzzsupport::require(!shape.isCellMarked(-1, 0) && !shape.isCellMarked(0, -1) &&
                             !shape.isCellMarked(w, 0) && !shape.isCellMarked(0, h),
                         "points outside the layout are not marked");
}

// Whether `layout` has more rows, or a row of more values, than a shape may have, or more
// bytes than are read (counted independently of the reader under test).
bool exceedsLargestSize(const std::string& layout) {
    constexpr std::size_t most = crumbleton::FieldShape::kMaxSide;
    if (layout.size() > crumbleton::FieldShape::kMaxLayoutBytes) {
        return true;
    }
    std::size_t rows = 1;
    std::size_t values = 1;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const char c = layout[i];
        if (c == ';') {
            if (++values > most) {
                return true;
            }
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < layout.size() && layout[i + 1] == '\n') {
                ++i;
            }
            // A line break at the very end starts no row.
            if (i + 1 < layout.size() && ++rows > most) {
                return true;
            }
            values = 1;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::ValueMap dictionary{{"id", engine::Value("fuzz")},
                                      {"csv", engine::Value("fuzz.csv")},
                                      {"used-count", engine::Value(3)}};
    const std::string layout(reinterpret_cast<const char*>(data), size);
    const crumbleton::FieldShape* shape =
        crumbleton::FieldShape::createWithLayout(dictionary, layout);
    fuzzsupport::require(shape != nullptr || layout.empty() || exceedsLargestSize(layout),
                         "only an empty or oversized layout is refused");
    if (shape != nullptr) {
        checkShape(*shape);
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
