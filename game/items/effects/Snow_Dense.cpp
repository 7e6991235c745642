/*
 * Starts a storm by hanging the used bomb under the main camera, where it stays until a coroutine
 * takes it out again. The hierarchy itself is the shared state: another Snow_Dense under the
 * camera means that a storm is showing, and no separate flag is kept.
 */
#include "game/items/effects/Snow_Dense.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/items/effects/EffectWorld.h"
#include "game/pools/PoolExtension.h"

namespace game {

namespace {
bb::GameObject* RootOf(bb::Transform& t) {
    bb::Transform* top = &t;
    while (top->parent()) top = top->parent();
    return top->gameObject();
}
}  // namespace

void Snow_Dense::Use() {
    bb::Camera* camera = bb::Camera::main();
    if (!camera) return;
    bb::Transform& view = camera->transform();
    bb::GameObject* bomb = RootOf(transform());
    if (bomb == camera->gameObject()) return;  // already holding a storm
    for (Snow_Dense* other : camera->gameObject()->GetComponentsInChildren<Snow_Dense>())
        if (other != this) {
            Despawn(bomb);
            return;
        }
    // The spent bomb rides along under the camera, unseen, as the sign of the storm.
    bomb->transform().SetParent(&view, true);
    // Physics and pictures are switched off one by one while the object itself stays active, since
    // the coroutine started below belongs to it.
    for (bb::Rigidbody2D* rb : bomb->GetComponentsInChildren<bb::Rigidbody2D>()) rb->SetSimulated(false);
    for (bb::SpriteRenderer* picture : bomb->GetComponentsInChildren<bb::SpriteRenderer>())
        picture->SetEnabled(false);
    // The storm hangs on the camera and not on the bomb, so hiding the bomb's pictures does not
    // hide it.
    ShowEffect(view.position(), &view);
    StartCoroutine(EndWithTheStorm());
}

bb::Coroutine Snow_Dense::EndWithTheStorm() {
    // Waits as long as the visual effect lasts, so the marker and the storm end together.
    co_await bb::WaitForSeconds{DurationEffect};
    bb::GameObject* bomb = RootOf(transform());
    if (bb::Camera* camera = bb::Camera::main(); camera && bomb == camera->gameObject()) {
        // Off the camera first: the registry deletes an object's whole root.
        bb::Transform* top = &transform();
        while (top->parent() && top->parent() != &camera->transform()) top = top->parent();
        // In a chain of camera, bomb and this component's object, the climb stops at the bomb,
        // which becomes a root of its own here. Without this step the removal would take the
        // camera.
        top->SetParent(nullptr, true);
        bomb = top->gameObject();
    }
    RemoveFromWorld(bomb);
}

}  // namespace game
