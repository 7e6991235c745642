#pragma once
// A bomb that turns the figure it touches into an item: on contact with a body part (of a living
// or dead figure) on its layers, the figure goes and the item CodeNameItem appears where its torso
// was; the bomb leaves with it.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/physics/Collision2D.h"

namespace game {

class SpawnBomb : public bb::Component {
    BB_COMPONENT(SpawnBomb)
public:
    static void Reflect(bb::TypeBuilder<SpawnBomb>& t);

    int layer = 0;             // layers it acts on
    std::string CodeNameItem;                  // the item the figure becomes
    std::string EffectCodename = "ConvertFX";  // the puff shown where it changes

    void OnCollisionEnter2D(const bb::Collision2D& collision) override;
    void OnEnable() override { spent_ = false; }

private:
    bool spent_ = false;  // one figure per bomb, even when several parts touch in one step
};

}  // namespace game
