#pragma once
// The autonomous side of a figure, beside Unit on the figure's root: auto attack, picking up
// weapons and the handles of the figure popup and the touch input. This is the part the figure
// itself relies on; the behaviour grows around it.
#include "engine/core/Reflection.h"

namespace game {

class Unit;

class ActivityUnit : public bb::Component {
    BB_COMPONENT(ActivityUnit)
public:
    static void Reflect(bb::TypeBuilder<ActivityUnit>& t);

    bb::Ref<Unit> unit;  // the figure (own object's when empty)

    // Called by Unit::InitAwake once the figure is assembled.
    virtual void Init();
    // Balance off while the player drags the figure.
    void OnDrag(bool act);
    void Flip();
};

}  // namespace game
