#include "game/items/effects/Snow_Dense.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/pools/PoolExtension.h"

namespace game {

void Snow_Dense::Use() {
    bb::Camera* camera = bb::Camera::main();
    if (!camera) return;
    bb::Transform& view = camera->transform();
    for (Snow_Dense* other : camera->gameObject()->GetComponentsInChildren<Snow_Dense>())
        if (other != this) {
            Despawn(gameObject());
            return;
        }
    // This object joins the camera, so the next storm finds it there.
    transform().SetParent(&view);
    transform().SetPosition(view.position());
    ShowEffect(view.position(), &view);
}

}  // namespace game
