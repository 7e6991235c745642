#pragma once
// The control surface of a plain physical object (crates, walls): what the object popup's freeze,
// weight and size controls act on, and the picture the selection highlight uses.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class ActivityObject : public bb::Component {
    BB_COMPONENT(ActivityObject)
public:
    static void Reflect(bb::TypeBuilder<ActivityObject>& t);

    bb::Ref<bb::SpriteRenderer> Visual;  // highlighted when selected
    bb::Ref<bb::Rigidbody2D> rigidbody;  // the object's body (own object's when empty)
    std::string CodeName;
    float Weight = 1;  // base mass

    // Toggles between fully frozen and free.
    void Freeze();
    // Mass becomes Weight x ratio.
    void WeightLess(float ratio);
    void Resize(float x, float y);

    void Awake() override;
};

}  // namespace game
