#pragma once
// The base of every area effect on a bomb or effect template: damage, hole, push and radius
// values, and the visual effect shown where it goes off. Use() runs the effect at the component's
// position; templates bind their events (a fuse, an item's use, a contact) to it.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "game/util/Enums.h"

namespace game {

class BodyParts;

class EffectBase : public bb::Component {
    BB_COMPONENT(EffectBase)
public:
    static void Reflect(bb::TypeBuilder<EffectBase>& t);

    float Dmg = 0;                                  // damage to each body part or object reached
    MeshMaterial materialCanBreak = MeshMaterial::NONE;  // what the hit can cut
    int RangeBreak = 0;                             // hole size of the hit
    float Power = 0;                                // push strength
    float range = 1;                                // radius
    std::string EffectCodename = "Explosion";       // visual effect resource shown
    float DurationEffect = 1;                       // seconds before the shown effect goes back
    bb::Vec3 SizeEffect{1, 1, 1};                   // local scale of the shown effect

    virtual void Use() {}

    // Spawns the visual effect at pos (under parent when given, keeping pos), scales it and
    // returns it to its pool after DurationEffect seconds. Nothing when there is no such effect.
    bb::GameObject* ShowEffect(bb::Vec3 pos, bb::Transform* parent = nullptr) const;
};

// Plays the named sound of the AudioManager, or the generated clip of that name when no manager
// knows it.
void PlayEffectSound(const std::string& codeName);

// The body part a collider belongs to: the registry's look-up by its rigid body's object (dead
// figures skipped when asked), else a body part component on that object.
BodyParts* BodyPartOf(const bb::Collider2D& collider, bool skipDead);
// The same for a touched object (a needle's contact): by its id, else its own component.
BodyParts* BodyPartOf(bb::GameObject& touched, bool skipDead);

}  // namespace game
