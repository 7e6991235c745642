/*
 * Plays one sound per new contact with the sounding layer, chosen from the item's material; other
 * contacts are at most logged.
 */
#include "game/items/ItemCollisionDetect.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"

namespace game {

void ItemCollisionDetect::Reflect(bb::TypeBuilder<ItemCollisionDetect>& t) {
    t.Base<bb::Component>();
    t.Field("itemType", &ItemCollisionDetect::itemType);
}

const char* ItemCollisionDetect::SoundOf(ItemMaterialType type) {
    switch (type) {
        case ItemMaterialType::Metal:
            return "resources://Sound/SFX_MetalHit";
        case ItemMaterialType::Plastic:
            return "resources://Sound/SFX_PlasticImpact";
        case ItemMaterialType::Wood:
            return "resources://Sound/SFX_WoodImpact";
        case ItemMaterialType::Other:
            break;
    }
    // Reached by Other and by any number outside the enum, so the result is never null.
    return "resources://Sound/SFX_ConcreteImpact";
}

void ItemCollisionDetect::OnCollisionEnter2D(const bb::Collision2D& collision) {
    const bb::GameObject* other = collision.gameObject;
    if (!other) return;
    // Checked first so that the message is not built for each contact when logging is off. It
    // comes before the layer test, so silent contacts are logged too.
    if (bb::DebugLogEnabled())
        bb::LogDebug(other->name + " / this: " + gameObject()->name +
                     "/ impact layer: " + std::to_string(other->layer));
    // A plain layer index, not a mask.
    if (other->layer != kSoundingLayer) return;
    if (bb::Audio* audio = bb::Audio::Current()) audio->PlayOneShot(SoundOf(itemType), 1);
}

}  // namespace game
