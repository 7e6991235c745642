#pragma once
// Machines with two looks: a door (closed / open; an open door that meets something on its detect
// layers closes), a lamp (lit / dark), and a power source that raises OnActive once, Delay seconds
// after it is placed; its template binds that to PowerNearby, which switches on the machines it
// was placed on.
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"

namespace game {

class Door : public bb::Component {
    BB_COMPONENT(Door)
public:
    static void Reflect(bb::TypeBuilder<Door>& t);

    bb::Ref<bb::GameObject> Active, UnActive;
    int DetechMask = 0;
    bb::Ref<bb::Collider2D> Collider;

    void StartActive();
    void EndActive();

    void OnCollisionEnter2D(const bb::Collision2D& collision) override;
};

class CathodeLight : public bb::Component {
    BB_COMPONENT(CathodeLight)
public:
    static void Reflect(bb::TypeBuilder<CathodeLight>& t);

    bb::Ref<bb::GameObject> Active, UnActive;

    void StartActive();
    void EndActive();
};

class PowerBase : public bb::Component {
    BB_COMPONENT(PowerBase)
public:
    static void Reflect(bb::TypeBuilder<PowerBase>& t);

    float Delay = 1;
    bb::Event<> OnActive;
    float Radius = 0.5f;  // machines whose colliders reach this near are powered
    bool fired = false;

    // Switches on every machine touching the source (bound to OnActive in the templates).
    void PowerNearby();

    void Start() override;

private:
    bb::Coroutine PowerUp();
};

}  // namespace game
