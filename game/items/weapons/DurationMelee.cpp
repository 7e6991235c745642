/*
 * Switches a blade between a hitting and a resting layer so that one swing does not strike on
 * every contact. A contact with a figure starts the rest and clears the timer; Update counts the
 * rest out and then keeps asking InsideFigure until the blade is free. The object's layer itself
 * is the state, and both the contact handler and Update read it.
 */
#include "game/items/weapons/DurationMelee.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/util/PhysicsHelpers.h"

namespace game {

void DurationMelee::Reflect(bb::TypeBuilder<DurationMelee>& t) {
    t.Base<bb::Component>();
    t.Field("isStartAwake", &DurationMelee::isStartAwake);
    t.Field("DurationDelayAtk", &DurationMelee::DurationDelayAtk);
    t.Field("currentDelayAtk", &DurationMelee::currentDelayAtk);
    t.Field("layerMaskImpact", &DurationMelee::layerMaskImpact);
    t.Field("layerMaskBlock", &DurationMelee::layerMaskBlock);
    t.Field("isLayerPlayer", &DurationMelee::isLayerPlayer);
}

void DurationMelee::SetBladeLayer(int layer) {
    // The physics world refilters the colliders once it sees the new layer.
    gameObject()->layer = layer;
}

void DurationMelee::Start() {
    if (isStartAwake) SetBladeLayer(layerMaskImpact);
}

void DurationMelee::OnCollisionEnter2D(const bb::Collision2D& collision) {
    // isLayerPlayer is a bit mask (1 << 8), whereas layerMaskImpact and layerMaskBlock are plain
    // layer numbers, compared and assigned directly.
    if (!collision.gameObject || !Contains(isLayerPlayer, collision.gameObject->layer)) return;
    // A contact while already resting must not clear the timer, or the rest would keep growing.
    if (gameObject()->layer == layerMaskBlock) return;
    SetBladeLayer(layerMaskBlock);
    currentDelayAtk = 0;
}

bool DurationMelee::InsideFigure() const {
    const bb::Vec2 scale = transform().lossyScale();
    for (const bb::BoxCollider2D* box : gameObject()->GetComponents<bb::BoxCollider2D>()) {
        const bb::Vec2 centre = transform().TransformPoint(box->offset());
        // A mirrored object has a negative scale, and a box needs a positive size: width 2 at
        // scale -1.5 becomes 3.
        const bb::Vec2 size{box->size().x * std::abs(scale.x), box->size().y * std::abs(scale.y)};
        if (bb::Physics2D::OverlapBox(centre, size, transform().rotation(), isLayerPlayer)) return true;
    }
    return false;
}

void DurationMelee::Update() {
    // After the delay has passed the timer stays above it, so the overlap test is repeated each
    // frame until the blade is clear.
    if (currentDelayAtk > DurationDelayAtk) {
        if (gameObject()->layer != layerMaskImpact && !InsideFigure()) SetBladeLayer(layerMaskImpact);
    } else {
        currentDelayAtk += bb::Time::deltaTime();
    }
}

}  // namespace game
