/*
 * Times a bomb from lighting to removal. Ignite starts the wait, Explode fires the bound effect
 * and then takes the object out of the world, at once or after RemoveDelay. isLit and isExploded
 * block repeats until OnDisable resets them.
 */
#include "game/items/effects/BombFuse.h"

#include "engine/core/GameObject.h"
#include "game/items/effects/EffectWorld.h"

namespace game {

void BombFuse::Reflect(bb::TypeBuilder<BombFuse>& t) {
    t.Base<bb::Component>();
    t.Field("delay", &BombFuse::delay);
    t.Field("isLit", &BombFuse::isLit);
    t.Field("isExploded", &BombFuse::isExploded);
    t.Field("RemoveAfter", &BombFuse::RemoveAfter);
    t.Field("RemoveDelay", &BombFuse::RemoveDelay);
    t.Field("OnExplode", &BombFuse::OnExplode);
    t.Method("Ignite", &BombFuse::Ignite);
    t.Method("Explode", &BombFuse::Explode);
}

void BombFuse::Ignite() {
    if (isLit || isExploded) return;
    isLit = true;
    StartCoroutine(Burn());
}

bb::Coroutine BombFuse::Burn() {
    co_await bb::WaitForSeconds{delay};
    Explode();
}

void BombFuse::Explode() {
    if (isExploded) return;
    // Set before the event, so a handler that calls Explode again returns at once.
    isExploded = true;
    // A handler may remove the bomb itself; the Ref tells afterwards whether the object still
    // exists.
    bb::Ref<bb::GameObject> self(gameObject());
    OnExplode.Invoke();
    bb::GameObject* go = self.Get();
    if (!RemoveAfter || !go || go->IsDestroying()) return;
    if (RemoveDelay > 0)
        StartCoroutine(RemoveLater());
    else
        RemoveFromWorld(go);
}

bb::Coroutine BombFuse::RemoveLater() {
    co_await bb::WaitForSeconds{RemoveDelay};
    RemoveFromWorld(gameObject());
}

void BombFuse::OnDisable() {
    // A pooled bomb comes back with a fresh fuse.
    isLit = false;
    isExploded = false;
}

}  // namespace game
