#pragma once
// Drags the dynamic bodies of the test scene with the primary pointer: pressing on a body holds it
// at the pressed point by a target joint that follows the pointer, releasing lets go. A line shows
// the pull while dragging.
#include "engine/core/Reflection.h"

namespace bb {

class LineRenderer;
class Rigidbody2D;
class TargetJoint2D;

class TestDrag final : public Component {
    BB_COMPONENT(TestDrag)
public:
    static void Reflect(TypeBuilder<TestDrag>& t);

    float forcePerKilogram = 400;  // the joint's strength, scaled by the held body's mass
    float frequency = 6;           // spring stiffness of the hold
    float dampingRatio = 0.7f;

    // The body being dragged, or nothing.
    Rigidbody2D* held() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Grab(Vec2 world);
    void Release();
    void ShowLine(bool visible);

    Ref<Rigidbody2D> held_;
    Ref<TargetJoint2D> joint_;
    Ref<LineRenderer> line_;
};

}  // namespace bb
