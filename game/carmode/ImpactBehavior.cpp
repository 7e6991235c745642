/*
 * Compares the animator layer's current state name with the wanted one after each frame's updates
 * and remembers the answer, so that leaving the state can be noticed and the car-mode scene
 * reloaded at time scale 1.
 */
#include "game/carmode/ImpactBehavior.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/carmode/CarModeKeys.h"
#include "game/screens/GUIManager.h"

namespace game {

void ImpactBehavior::Reflect(bb::TypeBuilder<ImpactBehavior>& t) {
    t.Base<bb::Component>()
        .Field("animator", &ImpactBehavior::animator)
        .Field("stateName", &ImpactBehavior::stateName)
        .Field("layer", &ImpactBehavior::layer)
        .Method("OnStateExit", &ImpactBehavior::OnStateExit);
}

void ImpactBehavior::Start() {
    if (!animator) animator = gameObject()->GetComponent<bb::Animator>();
}

void ImpactBehavior::LateUpdate() {
    bb::Animator* a = animator.Get();
    if (!a || a->layerCount() <= layer) return;
    const bool now = a->CurrentStateName(layer) == stateName;
    // Only a change from inside to outside counts: before the state is first entered inState_ is
    // false, so nothing reloads.
    if (inState_ && !now) OnStateExit();
    inState_ = now;
}

void ImpactBehavior::OnStateExit() {
    bb::Time::SetTimeScale(1);
    if (bb::Engine* engine = bb::Engine::Current()) engine->LoadScene(kSceneCarMode);
}

}  // namespace game
