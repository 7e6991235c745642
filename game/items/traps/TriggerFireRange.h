#pragma once
// A burning zone: every body part (living or dead figure) inside its trigger on its layers that is
// neither burning nor burnt through catches fire. A part already burning keeps its first fire.
#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"

namespace game {

class TriggerFireRange : public bb::Component {
    BB_COMPONENT(TriggerFireRange)
public:
    static void Reflect(bb::TypeBuilder<TriggerFireRange>& t);

    int ImpactLayer = 0;
    float Dmg = 0;
    float rate = 0.15f;

    void OnTriggerEnter2D(bb::Collider2D& other) override { Ignite(other); }
    void OnTriggerStay2D(bb::Collider2D& other) override { Ignite(other); }

private:
    void Ignite(bb::Collider2D& other);
};

}  // namespace game
