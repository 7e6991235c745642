#pragma once
// The aiming components: a part of a held item (a gun's barrel, a chainsaw's blade, a speaker)
// turns towards the enemy its figure has locked on. The four kinds behave alike; templates pick the
// one named after what they turn.
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace game {

class ActivityUnit;

class TransformRotateItemInUnit : public bb::Component {
    BB_COMPONENT(TransformRotateItemInUnit)
public:
    static void Reflect(bb::TypeBuilder<TransformRotateItemInUnit>& t);

    // Bound to the figure's attack event: turn towards its current target, when it has one.
    void OnActiveLocking(ActivityUnit* activityUnit);
    // Turns towards a world point.
    void OnLockup(bb::Vec2 target);
    // +1 when the target lies right of the parent (or straight above/below it), -1 when left.
    float View(bb::Vec2 target) const;
};

class TransformRotateChainsaw : public TransformRotateItemInUnit {
    BB_COMPONENT(TransformRotateChainsaw)
public:
    static void Reflect(bb::TypeBuilder<TransformRotateChainsaw>& t) { t.Base<TransformRotateItemInUnit>(); }
};

class TransformRotateGun : public TransformRotateItemInUnit {
    BB_COMPONENT(TransformRotateGun)
public:
    static void Reflect(bb::TypeBuilder<TransformRotateGun>& t) { t.Base<TransformRotateItemInUnit>(); }
};

class TransformRotateSpeakerBlast : public TransformRotateItemInUnit {
    BB_COMPONENT(TransformRotateSpeakerBlast)
public:
    static void Reflect(bb::TypeBuilder<TransformRotateSpeakerBlast>& t) {
        t.Base<TransformRotateItemInUnit>();
    }
};

}  // namespace game
