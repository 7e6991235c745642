/*
 * Sends the object along two straight segments with one tween and hands the damage values to its
 * bullet. OnActive gets the middle and last points from Waypoints. The tween then runs a fraction
 * from 0 to 1, which AlongPath turns into a position each step.
 */
#include "game/machines/flying/BezierCurveMove.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace game {

void BezierCurveMove::Reflect(bb::TypeBuilder<BezierCurveMove>& t) {
    t.Base<bb::Component>();
    t.Field("duration", &BezierCurveMove::duration);
    t.Field("height", &BezierCurveMove::height);
    t.Field("projectileTrigger", &BezierCurveMove::projectileTrigger);
    t.Field("Dmg", &BezierCurveMove::Dmg);
    t.Field("ForceImpact", &BezierCurveMove::ForceImpact);
    t.Field("meshMaterial", &BezierCurveMove::meshMaterial);
    t.Field("breakMesh", &BezierCurveMove::breakMesh);
}

// The top is the midpoint raised by height and is not itself returned. From (0, 0) to (8, 0) with
// height 4 the top is (4, 4), giving (1, 1) and (7, 1).
std::array<bb::Vec3, 2> BezierCurveMove::Waypoints(bb::Vec3 start, bb::Vec3 end, float height) {
    const bb::Vec3 top = (start + end) * 0.5f + bb::Vec3{0, height, 0};
    return {start + (top - start) * 0.25f, top + (end - top) * 0.75f};
}

bb::Vec3 BezierCurveMove::AlongPath(const std::array<bb::Vec3, 3>& path, float t) {
    const float first = (path[1] - path[0]).Length(), second = (path[2] - path[1]).Length();
    const float total = first + second;
    // When all three points coincide there is no length to divide by.
    if (total <= 0) return path[2];
    const float along = std::clamp(t, 0.0f, 1.0f) * total;
    // Lengths 2 and 6 at t 0.5 give 4 along, a third of the second segment. An empty first segment
    // is not divided by.
    if (along <= first) return first > 0 ? path[0] + (path[1] - path[0]) * (along / first) : path[1];
    return path[1] + (path[2] - path[1]) * ((along - first) / second);
}

void BezierCurveMove::OnActive(bb::Vec3 start, bb::Vec3 end) {
    const std::array<bb::Vec3, 2> w = Waypoints(start, end, height);
    const std::array<bb::Vec3, 3> path{transform().position(), w[0], w[1]};
    // An earlier flight must end first, or two tweens would set the position in turn.
    path_.Kill();
    bb::Ref<BezierCurveMove> self(this);
    path_ = bb::TweenFloat([] { return 0.0f; },
                           [self, path, end](float t) {
                               BezierCurveMove* me = self.Get();
                               if (!me) return;
                               const bb::Vec3 p = AlongPath(path, t);
                               me->transform().SetPosition(p);
                               const bb::Vec3 d = end - p;
                               // At the end point there is no direction left, so the last rotation
                               // stays.
                               if (d.x != 0 || d.y != 0)
                                   me->transform().SetRotation(std::atan2(d.y, d.x) * 180.0f / 3.14159265f);
                           },
                           1.0f, duration)
                .SetEase(bb::Ease::OutQuad)
                .SetTarget(gameObject());
    if (ProjectileTrigger* bullet = projectileTrigger.Get()) bullet->Init(Dmg, ForceImpact, meshMaterial, breakMesh);
}

}  // namespace game
