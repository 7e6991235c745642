#pragma once
// A bomb that bursts into its shell pieces and throws out sub-bombs: Spawn() shows the pieces,
// blows them apart and drops `vollum` sub-bombs at random points around the bomb, each with its
// own gravity so they spread as they fall, none colliding with the pieces. The pieces are a pooled
// copy of PhanTach placed where the bomb is, so they outlive the bomb and go after DurationShell.
// A bomb that bursts lying on the floor centres the square above itself (offsetSpawn), so no
// sub-bomb starts inside the ground.
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"

namespace game {

class ClusterBomb : public bb::Component {
    BB_COMPONENT(ClusterBomb)
public:
    static void Reflect(bb::TypeBuilder<ClusterBomb>& t);

    const bb::Template* PhanTach = nullptr;             // the shell pieces, shown at the burst
    std::vector<bb::Ref<bb::Collider2D>> m_Rigidbodies;  // the piece colliders (of the shown copy too)
    float DurationShell = 3;                            // seconds the shown pieces stay
    float powerForce = 0;                               // push given to each piece
    const bb::Template* Projectile = nullptr;           // sub-bomb template
    int vollum = 0;                                     // number of sub-bombs
    float range = 1;                                    // half-size of the square they appear in
    bb::Vec3 offsetSpawn;                               // the square's centre from the bomb (world)

    void Spawn();
};

}  // namespace game
