/*
 * Turns a held part towards the enemy its figure has locked on. The attack event passes the figure
 * in, its target's main position becomes a direction, and the angle is corrected for the side the
 * target is on.
 */
#include "game/items/TransformRotate.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/Unit.h"

namespace game {

void TransformRotateItemInUnit::Reflect(bb::TypeBuilder<TransformRotateItemInUnit>& t) {
    t.Base<bb::Component>();
    t.Method("OnActiveLocking", &TransformRotateItemInUnit::OnActiveLocking);
}

void TransformRotateItemInUnit::OnActiveLocking(ActivityUnit* activityUnit) {
    if (!activityUnit) return;
    if (Unit* target = activityUnit->TargetEnemy()) OnLockup(target->PosMain());
}

float TransformRotateItemInUnit::View(bb::Vec2 target) const {
    const bb::Transform* parent = transform().parent();
    const float x = parent ? parent->position().x : transform().position().x;
    return target.x < x ? -1.0f : 1.0f;
}

void TransformRotateItemInUnit::OnLockup(bb::Vec2 target) {
    bb::Vec2 d = target - transform().position().xy();
    const float length = d.Length();
    // A target on the pivot itself gives a zero vector instead of a division by zero, and atan2
    // then yields 0.
    d = length < 0.00001f ? bb::Vec2{} : d / length;
    // Degrees from the x axis: a target straight left gives 180, and the half turn below makes it
    // 360.
    float a = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
    // The parent is mirrored while its figure faces left.
    if (View(target) < 0) a += 180;
    transform().SetRotation(a);
}

}  // namespace game
