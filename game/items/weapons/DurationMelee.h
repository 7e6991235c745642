#pragma once
// Rations a blade's hits: after it touched a figure the blade moves to a layer that passes through
// figures for DurationDelayAtk seconds, then back to the hitting layer once it is clear of every
// figure (a blade that came back inside a body would be thrown out of it and strike again).
#include "engine/core/Reflection.h"
#include "engine/physics/Collision2D.h"

namespace game {

class DurationMelee : public bb::Component {
    BB_COMPONENT(DurationMelee)
public:
    static void Reflect(bb::TypeBuilder<DurationMelee>& t);

    bool isStartAwake = false;      // put the blade on the hitting layer at start
    float DurationDelayAtk = 0.3f;  // seconds on the blocking layer
    float currentDelayAtk = 0;
    int layerMaskImpact = 17;    // the hitting layer (Blade)
    int layerMaskBlock = 18;     // the resting layer (BladeResting)
    int isLayerPlayer = 1 << 8;  // layer mask of figures

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const bb::Collision2D& collision) override;

    // Some figure overlaps the blade's boxes.
    bool InsideFigure() const;

private:
    void SetBladeLayer(int layer);
};

}  // namespace game
