#pragma once
// Penetration data of an object (also of body parts): what a bullet pays to pass through it, and
// its own budget when the object is itself a bullet. Registered under its object's instance id.
#include "engine/core/Reflection.h"

namespace game {

class MaterialCustom : public bb::Component {
    BB_COMPONENT(MaterialCustom)
public:
    static void Reflect(bb::TypeBuilder<MaterialCustom>& t);
    ~MaterialCustom() override;

    int IDMaterial = 0;     // its object's instance id (set at creation)
    float resistForce = 0;  // penetration cost of passing this object
    float resistDamage = 0;
    float BreakThrough = 0;  // penetration budget as a bullet

    void Awake() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};

}  // namespace game
