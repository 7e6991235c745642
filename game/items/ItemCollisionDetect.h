#pragma once
// An item's impact sound: a contact with a sounding surface plays the sound of what the item is
// made of.
#include "engine/core/Reflection.h"
#include "game/items/ItemEnums.h"

namespace game {

class ItemCollisionDetect : public bb::Component {
    BB_COMPONENT(ItemCollisionDetect)
public:
    static void Reflect(bb::TypeBuilder<ItemCollisionDetect>& t);

    ItemMaterialType itemType = ItemMaterialType::Other;

    // Layer of the surfaces that make items sound.
    static constexpr int kSoundingLayer = 6;
    static const char* SoundOf(ItemMaterialType type);

    void OnCollisionEnter2D(const bb::Collision2D& collision) override;
};

}  // namespace game
