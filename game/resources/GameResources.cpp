/*
 * Looks up templates and sprites by code name, first in the catalogue chosen by the type and then
 * in the general one. Current reaches the live object through a function installed with SetSource,
 * so no pointer to the object itself is kept here. LoadCatalogues fills the collections that both
 * lookups read.
 */
#include "game/resources/GameResources.h"

namespace game {

namespace {
// A function-local static, so it is ready at its first use, even from another file's static
// initialisation.
GameResources::Source& TheSource() {
    static GameResources::Source source = nullptr;
    return source;
}
}  // namespace

GameResources* GameResources::Current() {
    GameResources::Source source = TheSource();
    // The source is asked on each call, so the answer follows a change of owner.
    return source ? source() : nullptr;
}

void GameResources::SetSource(Source source) {
    TheSource() = source;
}

void GameResources::LoadCatalogues() {
    spritesAll_ = SpriteCollection::Load("Sprites/SpritesCollection");
    spritesIcon_ = SpriteCollection::Load("Sprites/SpritesCollectionIcon");
    spritesClothes_ = SpriteCollection::Load("Sprites/SpritesCollectionClothes");
    objects_ = ObjectCollection::Load("Objects/ObjectCollection");
    vfx_ = ObjectCollection::Load("Objects/VFXCollection");
    customizes_ = ObjectCollection::Load("Objects/CustomizesCollection");
    items_ = ObjectCollection::Load("Objects/ItemObjectCollection");
    projectiles_ = ObjectCollection::Load("Objects/ObjectProjectileCollection");
}

const bb::Template* GameResources::GetResourceObj(std::string_view codeName, TypeResourceObj type) const {
    const ObjectCollection* kind = type == TypeResourceObj::VFX          ? &vfx_
                                   : type == TypeResourceObj::PROJECTILE ? &projectiles_
                                   : type == TypeResourceObj::ITEM       ? &items_
                                   : type == TypeResourceObj::CUSTOMIZES ? &customizes_
                                                                         : nullptr;
    // A type without a catalogue of its own leaves kind null and goes straight to objects_. A name
    // missing from the chosen catalogue falls through to it as well.
    if (kind)
        if (const bb::Template* t = kind->GetGameObj(codeName)) return t;
    return objects_.GetGameObj(codeName);
}

std::shared_ptr<bb::Sprite> GameResources::GetResourceSprite(std::string_view codeName,
                                                             TypeResourceSprite type) const {
    const SpriteCollection* kind = type == TypeResourceSprite::ICON      ? &spritesIcon_
                                   : type == TypeResourceSprite::CLOTHES ? &spritesClothes_
                                                                         : nullptr;
    if (kind)
        if (auto s = kind->GetSprite(codeName)) return s;
    return spritesAll_.GetSprite(codeName);
}

}  // namespace game
