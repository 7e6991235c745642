#pragma once
// Contact charges. A fire charge sets the living figure it touches burning (the fire spreads from
// the part it touched) and, with isDestoyCollidion, burns out on its first contact on its layers;
// a freeze charge freezes the part of a living figure that touches it.
#include "engine/core/Reflection.h"
#include "engine/physics/Collision2D.h"

namespace game {

class FireTrigger : public bb::Component {
    BB_COMPONENT(FireTrigger)
public:
    static void Reflect(bb::TypeBuilder<FireTrigger>& t);

    int ImpactLayer = 0;
    float Dmg = 0;
    float delay = 0.2f;
    float rate = 0.15f;
    bool isDestoyCollidion = false;

    void OnCollisionEnter2D(const bb::Collision2D& collision) override;
};

class FreezeTrigger : public bb::Component {
    BB_COMPONENT(FreezeTrigger)
public:
    static void Reflect(bb::TypeBuilder<FreezeTrigger>& t);

    int ImpactLayer = 0;

    void OnCollisionEnter2D(const bb::Collision2D& collision) override;
};

}  // namespace game
