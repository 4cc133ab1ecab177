#include "framework/services/DetectedFace.h"

namespace framework {

namespace {

float number(const engine::ValueMap& map, const char* key) {
    auto found = map.find(key);
    if (found == map.end()) {
        return 0.0f;
    }
    switch (found->second.getType()) {
        case engine::Value::Type::INTEGER:
        case engine::Value::Type::FLOAT:
        case engine::Value::Type::DOUBLE:
            return found->second.asFloat();
        default:
            return 0.0f;
    }
}

engine::Vec2 point(const engine::ValueMap& map, const char* xKey, const char* yKey) {
    return {number(map, xKey), number(map, yKey)};
}

}  // namespace

DetectedFace* DetectedFace::create(const engine::ValueMap& map) {
    auto* face = new DetectedFace();
    face->initWithMap(map);
    face->autorelease();
    return face;
}

bool DetectedFace::initWithMap(const engine::ValueMap& map) {
    setConfidence(number(map, "confidence"));
    setLeftEyePoint(point(map, "leftEyePointX", "leftEyePointY"));
    setRightEyePoint(point(map, "rightEyePointX", "rightEyePointY"));
    setMounthPoint(point(map, "mounthPointX", "mounthPointY"));
    setPose({number(map, "poseX"), number(map, "poseY"), number(map, "poseZ")});
    return true;
}

}  // namespace framework
