#pragma once

#include <array>
#include <cstdint>

#include "game/types/IntegerPoint.h"

namespace crumbleton {

// The connecting line between two joined squares as up to four corner points; count 0 means
// that there is no line.
struct RemoveCellPath {
    // The largest number of points a line holds (three straight segments).
    static constexpr int32_t MAX_POINTS = 4;

    int32_t count = 0;                              ///< number of points in use, 0 to 4
    std::array<IntegerPoint, MAX_POINTS> points{};  ///< in order; unused entries are zero

    // Appends `point`, lengthening the last segment instead when the point lies on its line
    // beyond its end; a point on the segment itself changes nothing, and a full line drops a
    // point that would start a new segment.
    void addLastPoint(IntegerPoint point);

    // The mirror image of addLastPoint at the front of the line.
    void addFirstPoint(IntegerPoint point);

    // The number of squares the line passes through, both ends included; 0 without points.
    int32_t calculateLength() const;

    // Whether the line has no points.
    bool isEmpty() const { return count == 0; }

    // The first point; (0, 0) for an empty line.
    IntegerPoint getFirstPoint() const { return points[0]; }

    // The last point; (0, 0) for an empty line.
    IntegerPoint getLastPoint() const { return count > 0 ? points[count - 1] : IntegerPoint{}; }

    // Whether count and all points are equal.
    bool operator==(const RemoveCellPath& other) const = default;
};

}  // namespace crumbleton
