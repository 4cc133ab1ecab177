#include "game/types/RemoveCellPath.h"

#include <algorithm>
#include <cstdlib>

namespace crumbleton {

namespace {

// Lengthens the end segment (end, next) to reach `point` when `point` lies on its column or,
// failing that, on its row. Returns whether the point lay on the segment's line, in which case
// it is consumed (the segment grew, or the point was already on it).
bool extendSegment(IntegerPoint& end, const IntegerPoint& next, const IntegerPoint& point) {
    if (end.x == next.x && point.x == end.x) {
        if (point.y < std::min(end.y, next.y) || point.y > std::max(end.y, next.y)) {
            end.y = point.y;
        }
        return true;
    }
    if (end.y == next.y && point.y == end.y) {
        if (point.x < std::min(end.x, next.x) || point.x > std::max(end.x, next.x)) {
            end.x = point.x;
        }
        return true;
    }
    return false;
}

}  // namespace

void RemoveCellPath::addLastPoint(IntegerPoint point) {
    if (count >= 2) {
        if (extendSegment(points[count - 1], points[count - 2], point)) {
            return;
        }
        if (count >= MAX_POINTS) {
            return;
        }
    }
    points[count] = point;
    ++count;
}

void RemoveCellPath::addFirstPoint(IntegerPoint point) {
    if (count >= 2) {
        if (extendSegment(points[0], points[1], point)) {
            return;
        }
        if (count >= MAX_POINTS) {
            return;
        }
    }
    for (int32_t index = count; index > 0; --index) {
        points[index] = points[index - 1];
    }
    points[0] = point;
    ++count;
}

int32_t RemoveCellPath::calculateLength() const {
    if (count == 0) {
        return 0;
    }
    int32_t length = 1;
    for (int32_t index = 1; index < count; ++index) {
        length += std::abs(points[index].x - points[index - 1].x) +
                  std::abs(points[index].y - points[index - 1].y);
    }
    return length;
}

}  // namespace crumbleton
