/*
 * Applies the popup's freeze, weight and size controls directly to the body and transform, with no
 * per-frame work; without a body, freeze and weight do nothing.
 */
#include "game/items/ActivityObject.h"

#include "engine/core/GameObject.h"

namespace game {

void ActivityObject::Reflect(bb::TypeBuilder<ActivityObject>& t) {
    t.Base<bb::Component>();
    t.Field("Visual", &ActivityObject::Visual);
    t.Field("rigidbody", &ActivityObject::rigidbody);
    t.Field("CodeName", &ActivityObject::CodeName);
    t.Field("Weight", &ActivityObject::Weight);
    t.Method("Freeze", &ActivityObject::Freeze);
    t.Method("WeightLess", &ActivityObject::WeightLess);
    t.Method("Resize", &ActivityObject::Resize);
}

void ActivityObject::Awake() {
    if (!rigidbody) rigidbody = GetComponent<bb::Rigidbody2D>();
}

void ActivityObject::Freeze() {
    bb::Rigidbody2D* rb = rigidbody.Get();
    if (!rb) return;
    // A partly constrained body counts as not frozen, so the first call freezes it fully and the
    // second frees it.
    rb->SetConstraints(rb->IsAllFrozen() ? bb::RigidbodyConstraints2D::None
                                         : bb::RigidbodyConstraints2D::FreezeAll);
}

void ActivityObject::WeightLess(float ratio) {
    // Weight itself stays unchanged, so calls do not compound: Weight 4 with ratio 0.5 gives mass
    // 2 every time.
    if (bb::Rigidbody2D* rb = rigidbody.Get()) rb->SetMass(Weight * ratio);
}

void ActivityObject::Resize(float x, float y) {
    transform().SetLocalScale({x, y, 0});
}

}  // namespace game
