#pragma once
// What a figure reads from and asks of an item it holds. The item's root behaviour
// (ItemController) derives from it and fills in the actions; the figure only ever sees this side.
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/util/Enums.h"

namespace game {

class Unit;
class Grabbing;

class HandItem : public bb::Component {
    BB_COMPONENT(HandItem)
public:
    static void Reflect(bb::TypeBuilder<HandItem>& t);

    bool IsTwoHand = false;     // needs both hands free
    bool IsHeadWeapon = false;  // held by the head grabber
    float RangeUse = 0;         // the holder uses it against enemies at most this far away
    AnimWeapons ValueAnimATK_L = AnimWeapons::NONE;  // the holder's layer while held in the left hand
    AnimWeapons ValueAnimATK_R = AnimWeapons::NONE;  // ... in the right hand (and the head)
    bb::Ref<bb::Transform> Hand;                     // the grabber that holds it (set by OnPickup)

    // Taken into the hand of `grabbing` by `user`.
    virtual void OnPickup(Unit* user, Grabbing* grabbing);
    // Drops out of the hand (another item replaced it).
    virtual void DisPickup();
    // Re-seats itself after the holder turned round (already parented to Hand).
    virtual void FlipWithUser(Unit* user);
    // The holder died: stop using it.
    virtual void UnActive();
    // Activation: start or stop firing/swinging, and whether that is going on now.
    virtual void ActiveItem(bool active, bool fromPlayer);
    virtual void UnAcativeItem();
    virtual bool IsActivityActive() const { return false; }

protected:
    HandItem() = default;
};

}  // namespace game
