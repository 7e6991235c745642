// Facing, flipping, joint limits per facing, walking and dragging of a figure.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/figures/BodyParts.h"
#include "game/figures/HandItem.h"
#include "game/figures/Unit.h"

namespace game {

namespace {

// Limits of a group of joints: the pair holds the upper limit in x and the lower one in y.
void ApplyLimits(const std::vector<bb::Ref<bb::HingeJoint2D>>& joints, bb::Vec2 pair) {
    for (const bb::Ref<bb::HingeJoint2D>& joint : joints)
        if (bb::HingeJoint2D* j = joint.Get()) j->SetLimits({pair.y, pair.x});
}

}  // namespace

void Unit::UpdateAngleJoint(float direction) {
    const bool right = direction > 0;
    ApplyLimits(ArmJoints, right ? AngleArmR : AngleArmL);
    ApplyLimits(LegJoints, right ? AngleLegR : AngleLegL);
    ApplyLimits(FootJoints, right ? AngleFootR : AngleFootL);
}

void Unit::DetachBodyParts() {
    for (const bb::Ref<game::BodyParts>& part : bodyParts)
        if (game::BodyParts* p = part.Get()) p->transform().SetParent(nullptr, true);
}

void Unit::AttachBodyParts() {
    for (const bb::Ref<game::BodyParts>& part : bodyParts)
        if (game::BodyParts* p = part.Get()) p->transform().SetParent(&transform(), true);
}

void Unit::Mirror() {
    bb::Vec3 s = transform().localScale();
    // The z scale means nothing to a flat figure; it is kept as it was.
    transform().SetLocalScale({-s.x, s.y, s.z});
    UpdateAngleJoint(-s.x);
}

void Unit::Flip(float) {
    WakeFromRest();
    PruneBodyParts();
    // Parts that broke off lie where they fell: they leave the figure instead of being mirrored
    // around the torso with it.
    for (game::BodyParts* part : gameObject()->GetComponentsInChildren<game::BodyParts>(true))
        if (!GetBodyParts(part->BodyPartsID()) && part->transform().parent() == &transform())
            part->transform().SetParent(nullptr, true);
    DetachBodyParts();
    std::vector<HandItem*> items = AllItemInHand();
    for (HandItem* item : items) item->transform().SetParent(nullptr, true);
    transform().SetPosition(bb::Vec3{PosMain(), 0});
    AttachBodyParts();
    Mirror();
    for (HandItem* item : items) {
        item->transform().SetParent(item->Hand.Get(), true);
        item->FlipWithUser(this);
    }
}

void Unit::FirstFlip(float) {
    PruneBodyParts();
    DetachBodyParts();
    AttachBodyParts();
    Mirror();
}

void Unit::Move() {
    if (isDeath) return;
    if (bb::Rigidbody2D* rb = rgMainMovement.Get())
        rb->AddForce({xDir * movementForce * bb::Time::fixedDeltaTime(), 0}, bb::ForceMode2D::Impulse);
}

void Unit::SetDrag(bool act) {
    WakeFromRest();
    for (const bb::Ref<game::BodyParts>& part : bodyParts)
        if (game::BodyParts* p = part.Get(); p && !p->isBrokenBodyPart) p->SetEnableBalance(act);
}

}  // namespace game
