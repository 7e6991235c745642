#pragma once
// Small settings records of the joints, readable from templates as objects
// ({"min": -90, "max": 30}, {"motorSpeed": 90, "maxMotorTorque": 100}, ...).
#include "engine/core/Reflection.h"

namespace bb {

// Hinge limits in degrees, relative to the angle the bodies had when joined.
struct JointAngleLimits2D {
    float min = 0;
    float max = 359;
};

// Motor speed in degrees (hinge, wheel) per second and the largest torque it may use.
struct JointMotor2D {
    float motorSpeed = 0;
    float maxMotorTorque = 10000;
};

// Wheel suspension: spring along the world angle (degrees, 90 = up) it had when joined.
struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2;
    float angle = 90;
};

template <>
struct FieldCodec<JointAngleLimits2D> {
    static void Read(JointAngleLimits2D& v, const Json& j, LoadContext& ctx);
    static Json Write(const JointAngleLimits2D& v) { return Json{{"min", v.min}, {"max", v.max}}; }
};
template <>
struct FieldCodec<JointMotor2D> {
    static void Read(JointMotor2D& v, const Json& j, LoadContext& ctx);
    static Json Write(const JointMotor2D& v) {
        return Json{{"motorSpeed", v.motorSpeed}, {"maxMotorTorque", v.maxMotorTorque}};
    }
};
template <>
struct FieldCodec<JointSuspension2D> {
    static void Read(JointSuspension2D& v, const Json& j, LoadContext& ctx);
    static Json Write(const JointSuspension2D& v) {
        return Json{{"dampingRatio", v.dampingRatio}, {"frequency", v.frequency}, {"angle", v.angle}};
    }
};

}  // namespace bb
