#pragma once
// Scene singleton of the breakable meshes. It carries no behaviour of its own; a second copy in a
// scene removes itself at its first frame.
#include "engine/core/Reflection.h"

namespace game {

class BreakMeshManager : public bb::Component {
    BB_COMPONENT(BreakMeshManager)
public:
    static void Reflect(bb::TypeBuilder<BreakMeshManager>& t);

    // The live instance, or nullptr.
    static BreakMeshManager* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
