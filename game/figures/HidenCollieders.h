#pragma once
// Makes one collider of a template ignore a chosen list of others, once at creation.
#include <vector>

#include "engine/core/Reflection.h"

namespace bb {
class Collider2D;
}

namespace game {

class HidenCollieders : public bb::Component {
    BB_COMPONENT(HidenCollieders)
public:
    static void Reflect(bb::TypeBuilder<HidenCollieders>& t);

    bb::Ref<bb::Collider2D> thisCol;                 // the collider that ignores (own when empty)
    std::vector<bb::Ref<bb::Collider2D>> colliders;  // the colliders it ignores (template)

    void Awake() override;
};

}  // namespace game
