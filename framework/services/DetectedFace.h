#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace framework {

// A face the platform found in a photo: how sure it is, where the eyes and the mouth are (in
// the photo's pixels) and how the head is turned.
class DetectedFace : public engine::Ref {
public:
    // A face read from `map` (autoreleased): "confidence", "leftEyePointX", "leftEyePointY",
    // "rightEyePointX", "rightEyePointY", "mounthPointX", "mounthPointY", "poseX", "poseY",
    // "poseZ"; a missing or non-numeric key reads as 0.
    static DetectedFace* create(const engine::ValueMap& map);

    virtual float getConfidence() const { return _confidence; }
    virtual void setConfidence(float value) { _confidence = value; }
    virtual const engine::Vec2& getLeftEyePoint() const { return _leftEyePoint; }
    virtual void setLeftEyePoint(const engine::Vec2& value) { _leftEyePoint = value; }
    virtual const engine::Vec2& getRightEyePoint() const { return _rightEyePoint; }
    virtual void setRightEyePoint(const engine::Vec2& value) { _rightEyePoint = value; }
    // The mouth (the platform's key names spell it "mounth").
    virtual const engine::Vec2& getMounthPoint() const { return _mounthPoint; }
    virtual void setMounthPoint(const engine::Vec2& value) { _mounthPoint = value; }
    virtual const engine::Vec3& getPose() const { return _pose; }
    virtual void setPose(const engine::Vec3& value) { _pose = value; }

    // Sets every field from `map` (see `create`).
    bool initWithMap(const engine::ValueMap& map);

private:
    DetectedFace() = default;

    float _confidence = 0.0f;
    engine::Vec2 _leftEyePoint;
    engine::Vec2 _rightEyePoint;
    engine::Vec2 _mounthPoint;
    engine::Vec3 _pose;
};

}  // namespace framework
