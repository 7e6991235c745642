#pragma once
// The flying saucer's beam: a trigger under the saucer that records what enters it and holds the
// caught bodies weightless, drawn towards a point under the saucer, until they leave the beam.
#include <vector>

#include "engine/core/Reflection.h"

namespace bb {
class Collider2D;
}

namespace game {

class SaucerBeam : public bb::Component {
    BB_COMPONENT(SaucerBeam)
public:
    static void Reflect(bb::TypeBuilder<SaucerBeam>& t);

    int targetMask = (1 << 0) | (1 << 8) | (1 << 9) | (1 << 20);  // what the beam catches
    bb::Ref<bb::Transform> holdPoint;  // where caught bodies are drawn to (the beam's own object when empty)
    float pull = 6;                    // spring towards the hold point, per second squared per unit
    float damping = 3;                 // velocity taken per second
    std::vector<bb::Ref<bb::Collider2D>> collidersStay;  // colliders in the beam now

    void PruneColliders();

    void OnTriggerEnter2D(bb::Collider2D& other) override;
    void OnTriggerExit2D(bb::Collider2D& other) override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void ReleaseAll();
};

}  // namespace game
