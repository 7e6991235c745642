#pragma once
// A UFO's abduction: its beam (UFOLine) records what enters it; while in use and the beam holds
// something, the beam shows and lifts the held bodies (holdGravity) for DurationAtk seconds, then
// lets them fall and drops a push-down bomb (UFOPushDown) from Spam. The dropped bodies leave the
// list, so the beam holds them again only when they enter it anew.
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class UFOAction : public bb::Component {
    BB_COMPONENT(UFOAction)
public:
    static void Reflect(bb::TypeBuilder<UFOAction>& t);

    bb::Ref<bb::ParticleSystem> particle;                // the beam's look
    int targetMask = 0;                                  // layers the beam takes
    bb::Ref<bb::Transform> Spam;                         // where the push-down bomb is made
    const bb::Template* PushDownObj = nullptr;           // the bomb
    float DurationAtk = 0;                               // seconds of holding before a drop
    float currentAtk = 0;
    std::vector<bb::Ref<bb::Collider2D>> collidersStay;  // what is in the beam
    float holdGravity = -0.15f;                          // gravity scale of held bodies: they rise

    // One frame of the beam while in use.
    void FindVisibleTargets();
    // Lets go of everything held (switched off): the bodies fall again.
    void Release();

    // The beam's trigger reports.
    void Enter(bb::Collider2D& collider);
    void Leave(bb::Collider2D& collider);

private:
    void Drop();
};

// The UFO's beam trigger: hands what enters and leaves to its UFO.
class UFOLine : public bb::Component {
    BB_COMPONENT(UFOLine)
public:
    static void Reflect(bb::TypeBuilder<UFOLine>& t);

    bb::Ref<game::UFOAction> UFOAction;

    void OnTriggerEnter2D(bb::Collider2D& other) override;
    void OnTriggerExit2D(bb::Collider2D& other) override;
};

}  // namespace game
