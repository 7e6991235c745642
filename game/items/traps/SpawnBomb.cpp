/*
 * Swaps a touched figure for an item in one contact. The handler finds the figure behind the
 * touched part, marks the bomb spent, retires the figure, puts the item and a short puff at its
 * place and removes the bomb. OnEnable clears the mark, so a bomb enabled again can work once
 * more.
 */
#include "game/items/traps/SpawnBomb.h"

#include "engine/core/GameObject.h"
#include "game/figures/BodyParts.h"
#include "game/figures/FigureResources.h"
#include "game/figures/Unit.h"
#include "game/items/effects/EffectBase.h"
#include "game/items/effects/EffectWorld.h"
#include "game/pools/PoolExtension.h"
#include "game/util/PhysicsHelpers.h"

namespace game {

void SpawnBomb::Reflect(bb::TypeBuilder<SpawnBomb>& t) {
    t.Base<bb::Component>();
    t.Field("layer", &SpawnBomb::layer);
    t.Field("CodeNameItem", &SpawnBomb::CodeNameItem);
    t.Field("EffectCodename", &SpawnBomb::EffectCodename);
}

void SpawnBomb::OnCollisionEnter2D(const bb::Collision2D& collision) {
    bb::GameObject* touched = collision.gameObject;
    if (spent_ || !touched || !Contains(layer, touched->layer)) return;
    BodyParts* part = BodyPartOf(*touched, false);
    Unit* unit = part ? part->MainBody() : nullptr;
    if (!unit || unit->gameObject()->IsDestroying()) return;
    // Set only after every check has passed, so touching a wall or a figure already being
    // destroyed does not use the bomb up.
    spent_ = true;
    // Read before the figure is retired, since both the item and the puff are placed from it.
    const bb::Vec2 at = unit->PosMain();
    unit->SetUnActiveDelay();
    if (EffectWorld* world = EffectWorld::Instance()) world->SpawnItem(CodeNameItem, {at.x, at.y, 0});
    if (const bb::Template* puff = FindResourceObj(EffectCodename, TypeResourceObj::VFX))
        if (bb::GameObject* fx = Spawn(puff, {at.x, at.y, 0})) DespawnDelay(fx, 1.2f);
    PlayEffectSound("Refuel");
    RemoveFromWorld(gameObject());
}

}  // namespace game
