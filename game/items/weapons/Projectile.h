#pragma once
// A bullet that acts on touch: every contact with a layer it acts on hurts the touched body part
// after a delay and then sends the projectile back to its pool; ForceActive hurts every living body
// part within range at once.
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collision2D.h"
#include "game/figures/MeshTypes.h"
#include "game/util/Enums.h"

namespace game {

class Projectile : public bb::Component {
    BB_COMPONENT(Projectile)
public:
    static void Reflect(bb::TypeBuilder<Projectile>& t);

    float Dmg = 10;
    float Delay = 0;  // seconds from contact to effect
    int layer = 0;    // layers it acts on
    MeshMaterial materialCanBreak = MeshMaterial::NONE;
    int RangeBreak = 0;
    float range = 1;  // radius of ForceActive
    bb::Event<> OnActiveEvent;

    void ForceActive();
    void OnCollisionEnter2D(const bb::Collision2D& collision) override;

private:
    bb::Coroutine HurtLater(std::string id, std::vector<bb::Vec2> points);
};

}  // namespace game
