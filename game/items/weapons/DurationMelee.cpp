#include "game/items/weapons/DurationMelee.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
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
    if (!collision.gameObject || !Contains(isLayerPlayer, collision.gameObject->layer)) return;
    if (gameObject()->layer == layerMaskBlock) return;
    SetBladeLayer(layerMaskBlock);
    currentDelayAtk = 0;
}

void DurationMelee::Update() {
    if (currentDelayAtk > DurationDelayAtk) {
        SetBladeLayer(layerMaskImpact);
    } else {
        currentDelayAtk += bb::Time::deltaTime();
    }
}

}  // namespace game
