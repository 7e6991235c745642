/*
 * Keeps an object's penetration values listed in the registry from Awake until destruction.
 */
#include "game/items/MaterialCustom.h"

#include "engine/core/GameObject.h"
#include "game/items/ItemRegistry.h"

namespace game {

void MaterialCustom::Reflect(bb::TypeBuilder<MaterialCustom>& t) {
    t.Base<bb::Component>();
    t.Field("resistForce", &MaterialCustom::resistForce);
    t.Field("resistDamage", &MaterialCustom::resistDamage);
    t.Field("BreakThrough", &MaterialCustom::BreakThrough);
}

void MaterialCustom::Awake() {
    // Set before registering, so the id is already there when the registry receives this
    // component.
    IDMaterial = gameObject()->GetInstanceID();
    if (ItemRegistry* registry = ItemRegistry::Instance()) {
        registry->AddMaterialCustoms(this);
        registered_ = true;
    }
}

void MaterialCustom::OnDestroy() {
    // Skips the removal when no registry was present at Awake, as nothing was listed then.
    if (!registered_) return;
    if (ItemRegistry* registry = ItemRegistry::Instance()) registry->RemoveMaterialCustoms(this);
    registered_ = false;
}

MaterialCustom::~MaterialCustom() = default;

}  // namespace game
