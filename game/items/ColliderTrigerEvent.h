#pragma once
// A contact event filtered by the other object's layer, switchable on and off.
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"

namespace game {

class ColliderTrigerEvent : public bb::Component {
    BB_COMPONENT(ColliderTrigerEvent)
public:
    static void Reflect(bb::TypeBuilder<ColliderTrigerEvent>& t);

    bb::Event<> OnColliderEnter;
    int HitLayer = 0;           // layer mask of the objects that count
    bool IsAlowTrigger = true;  // while false nothing is raised

    void AlowTrigger(bool alow) { IsAlowTrigger = alow; }
    void OnCollisionEnter2D(const bb::Collision2D& collision) override;
};

}  // namespace game
