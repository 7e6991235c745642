#pragma once
// A thrown path: OnActive(start, end) sends the object (a penetrating bullet) in an arch from where
// it is through a point a quarter of the way up to the arch's top and on to a point three quarters
// of the way down, easing out, always facing `end`; the bullet takes this path's damage values.
#include <array>

#include "engine/core/Reflection.h"
#include "engine/core/Tween.h"
#include "game/figures/MeshTypes.h"
#include "game/items/weapons/ProjectileTrigger.h"

namespace game {

class BezierCurveMove : public bb::Component {
    BB_COMPONENT(BezierCurveMove)
public:
    static void Reflect(bb::TypeBuilder<BezierCurveMove>& t);

    float duration = 2;
    float height = 5;
    bb::Ref<ProjectileTrigger> projectileTrigger;
    float Dmg = 0;
    float ForceImpact = 0;
    MeshMaterial meshMaterial = MeshMaterial::NONE;
    int breakMesh = 0;

    // The two waypoints of the arch from start to end.
    static std::array<bb::Vec3, 2> Waypoints(bb::Vec3 start, bb::Vec3 end, float height);
    // The point a fraction t (0..1) of the way along the straight segments a -> b -> c.
    static bb::Vec3 AlongPath(const std::array<bb::Vec3, 3>& path, float t);

    void OnActive(bb::Vec3 start, bb::Vec3 end);

    void OnDisable() override { path_.Kill(); }

private:
    bb::Tween path_;
};

}  // namespace game
