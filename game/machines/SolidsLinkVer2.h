#pragma once
// The rod: a placeable bar whose two holder ends glue themselves to the first bodies they touch.
// The first end glues with a fixed joint and starts a distance joint and a hinge to the other
// holder; the second end takes both over to its body, keeping the rod's length and angle. The rod
// goes 0.1 s after a body it holds loses a joint or breaks (its ListeningEvent).
#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class HolderLink;
class ListeningEvent;

class SolidsLinkVer2 : public bb::Component {
    BB_COMPONENT(SolidsLinkVer2)
public:
    static void Reflect(bb::TypeBuilder<SolidsLinkVer2>& t);
    static constexpr float kRemoveDelay = 0.1f;
    ~SolidsLinkVer2() override;

    bb::Ref<bb::Rigidbody2D> HolderA, HolderB;
    bb::Ref<bb::LineRenderer> LineVisual;
    bb::Ref<HolderLink> HolderBegin, HolderEnd;
    bb::Ref<bb::DistanceJoint2D> distanceJoint;
    bb::Ref<bb::HingeJoint2D> hingeJoint;
    bb::Ref<ListeningEvent> ListeningEventBegin, ListeningEventEnd;
    bool removing = false;

    // A free holder touched a collider that has a rigid body.
    void ConnetLink(bb::Collider2D& touched, HolderLink& holder);
    void Destroy();
    int Connected() const;

    void FixedUpdate() override;
    void LateUpdate() override;
    void OnRestored() override;

private:
    void Listen(bb::GameObject& held, bb::Ref<ListeningEvent>& slot, int& id);
    void DrawLine();
    int listenBegin_ = 0, listenEnd_ = 0;
};

class HolderLink : public bb::Component {
    BB_COMPONENT(HolderLink)
public:
    static void Reflect(bb::TypeBuilder<HolderLink>& t);

    bb::Ref<SolidsLinkVer2> solidsLinkVer2;
    bb::Ref<bb::Collider2D> colDetect;   // trigger that finds a body
    bb::Ref<bb::FixedJoint2D> anchor;    // used by the second connection
    bb::Ref<bb::SpriteRenderer> Visual;  // hidden once connected
    bool IsConnet = false;
    bb::Ref<bb::Rigidbody2D> heldBody;   // what this end is glued to

    void OnTriggerEnter2D(bb::Collider2D& other) override;

private:
    bb::Collider2D* NearestTouched(bb::Collider2D& entered);
};

}  // namespace game
