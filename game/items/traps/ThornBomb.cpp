/*
 * Fires a ring of spikes, using the offset of each marker from the bomb as both the direction and
 * the strength of the shot. Empty markers and failed spawns are skipped without stopping the rest.
 */
#include "game/items/traps/ThornBomb.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/pools/PoolExtension.h"

namespace game {

void ThornBomb::Reflect(bb::TypeBuilder<ThornBomb>& t) {
    t.Base<bb::Component>();
    t.Field("directions", &ThornBomb::directions);
    t.Field("Child", &ThornBomb::Child);
    t.Field("Vantoc", &ThornBomb::Vantoc);
    t.Field("DurationChild", &ThornBomb::DurationChild);
    t.Method("Use", &ThornBomb::Use);
}

void ThornBomb::Use() {
    if (!Child) return;
    const bb::Vec3 centre = transform().position();
    for (const bb::Ref<bb::Transform>& marker : directions) {
        if (!marker) continue;
        const bb::Vec3 at = marker->position();
        const bb::Vec2 out = (at - centre).xy();
        bb::GameObject* spike = Spawn(Child, at);
        if (!spike) continue;
        // Scheduled before the push, so a spike without a body is also taken back.
        DespawnDelay(spike, DurationChild);
        // A marker straight above gives atan2(1, 0), or 90 degrees, so the spike template must
        // point along its own x axis.
        const float degrees = std::atan2(out.y, out.x) * 180.0f / 3.14159265f;
        spike->transform().SetRotation(degrees);
        if (auto* body = spike->GetComponent<bb::Rigidbody2D>()) {
            // The offset is not normalised: with Vantoc 5, a marker 2 units out gives a push of
            // 10.
            body->AddForce(out * Vantoc);
        }
    }
}

}  // namespace game
