/*
 * Keeps one screen manager alive across scene loads and resolves code names to templates and
 * sprites. Awake claims the shared instance, makes sure a PhotoManager is present and loads the
 * catalogues that the lookups depend on. Each lookup tries the catalogue of the requested kind
 * first and then the general one.
 */
#include "game/shell/GUIManager.h"

#include "engine/core/Engine.h"

namespace game {

namespace {
bb::Ref<GUIManager>& TheInstance() {
    static bb::Ref<GUIManager> instance;
    return instance;
}
}  // namespace

GUIManager* GUIManager::Instance() { return TheInstance().Get(); }

void GUIManager::Reflect(bb::TypeBuilder<GUIManager>&) {}

void GUIManager::Awake() {
    // A second manager destroys its whole game object and returns before it touches the shared
    // instance or loads anything. An instance already being destroyed does not count, so its
    // replacement can take over.
    if (GUIManager* other = Instance(); other && other != this && !other->IsDestroying()) {
        bb::Destroy(gameObject());
        return;
    }
    TheInstance() = this;
    bb::Engine::Current()->DontDestroyOnLoad(gameObject());
    photoManager_ = GetComponent<PhotoManager>();
    if (!photoManager_) photoManager_ = gameObject()->AddComponent<PhotoManager>();
    LoadCatalogues();
}

void GUIManager::OnDestroy() {
    // A duplicate rejected in Awake ends up here too; the check keeps it from clearing the
    // reference to the surviving manager.
    if (TheInstance().Get() == this) TheInstance().Reset();
}

void GUIManager::LoadCatalogues() {
    spritesAll_ = SpriteCollection::Load("Sprites/SpritesCollection");
    spritesIcon_ = SpriteCollection::Load("Sprites/SpritesCollectionIcon");
    spritesClothes_ = SpriteCollection::Load("Sprites/SpritesCollectionClothes");
    objects_ = ObjectCollection::Load("Objects/ObjectCollection");
    vfx_ = ObjectCollection::Load("Objects/VFXCollection");
    customizes_ = ObjectCollection::Load("Objects/CustomizesCollection");
    items_ = ObjectCollection::Load("Objects/ItemObjectCollection");
    projectiles_ = ObjectCollection::Load("Objects/ObjectProjectileCollection");
}

const bb::Template* GUIManager::GetResourceObj(std::string_view codeName, TypeResourceObj type) const {
    // A type without a catalogue of its own, NONE included, leaves kind null and goes straight to
    // objects_.
    const ObjectCollection* kind = type == TypeResourceObj::VFX          ? &vfx_
                                   : type == TypeResourceObj::PROJECTILE ? &projectiles_
                                   : type == TypeResourceObj::ITEM       ? &items_
                                   : type == TypeResourceObj::CUSTOMIZES ? &customizes_
                                                                         : nullptr;
    if (kind)
        if (const bb::Template* t = kind->GetGameObj(codeName)) return t;
    return objects_.GetGameObj(codeName);
}

std::shared_ptr<bb::Sprite> GUIManager::GetResourceSprite(std::string_view codeName, TypeResourceSprite type) const {
    const SpriteCollection* kind = type == TypeResourceSprite::ICON      ? &spritesIcon_
                                   : type == TypeResourceSprite::CLOTHES ? &spritesClothes_
                                                                         : nullptr;
    if (kind)
        if (auto s = kind->GetSprite(codeName)) return s;
    return spritesAll_.GetSprite(codeName);
}

}  // namespace game
