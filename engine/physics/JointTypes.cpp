/*
 * Reads the joint settings records from JSON objects. Each codec lists its keys with the floats
 * they fill, and ReadNumbers does the checking and writing for all three.
 */
#include "engine/physics/JointTypes.h"

#include <initializer_list>

namespace bb {

namespace {
// Points into the record being read, so it is valid only during that Read call.
struct NumberKey {
    const char* key;
    float* value;
};
// Reads the listed number keys of an object, reporting anything that is not a number.
void ReadNumbers(const Json& j, LoadContext& ctx, std::initializer_list<NumberKey> keys) {
    if (!j.is_object()) {
        ctx.Error("expected an object, got " + JsonExcerpt(j));
        return;
    }
    for (const NumberKey& k : keys) {
        // A missing key leaves its float as it was, and a bad one is reported without stopping the
        // rest: {"min": -90, "max": "x"} sets min and keeps max.
        if (!j.contains(k.key)) continue;
        if (j[k.key].is_number())
            *k.value = j[k.key].get<float>();
        else
            ctx.Error(std::string(k.key) + " must be a number, got " + JsonExcerpt(j[k.key]));
    }
}
}  // namespace

void FieldCodec<JointAngleLimits2D>::Read(JointAngleLimits2D& v, const Json& j, LoadContext& ctx) {
    ReadNumbers(j, ctx, {{"min", &v.min}, {"max", &v.max}});
}

void FieldCodec<JointMotor2D>::Read(JointMotor2D& v, const Json& j, LoadContext& ctx) {
    ReadNumbers(j, ctx, {{"motorSpeed", &v.motorSpeed}, {"maxMotorTorque", &v.maxMotorTorque}});
}

void FieldCodec<JointSuspension2D>::Read(JointSuspension2D& v, const Json& j, LoadContext& ctx) {
    ReadNumbers(j, ctx,
                {{"dampingRatio", &v.dampingRatio}, {"frequency", &v.frequency}, {"angle", &v.angle}});
}

}  // namespace bb
