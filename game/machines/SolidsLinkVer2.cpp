/*
 * Connects two bodies with a rod that has a holder at either end. A holder's trigger contact picks
 * the nearest suitable collider and passes it to ConnetLink, which treats the first end to connect
 * differently from the second: the first creates the joints, the second redirects them to its own
 * body. HolderBegin and HolderEnd thus follow the order of contact, not HolderA and HolderB. A
 * joint break reported by a held body leads to Destroy, which stops listening and removes the glue
 * joints and the rod after a delay.
 */
#include "game/machines/SolidsLinkVer2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Tween.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/figures/ListeningEvent.h"
#include "game/util/PhysicsHelpers.h"

namespace game {

namespace {
constexpr float kRadToDeg = 57.29578f;
float Distance(bb::Vec2 a, bb::Vec2 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

// The notification hub registered under the held object (it sits on that object).
ListeningEvent* HubOf(bb::GameObject& go) { return go.GetComponent<ListeningEvent>(); }
}  // namespace

void SolidsLinkVer2::Reflect(bb::TypeBuilder<SolidsLinkVer2>& t) {
    t.Field("HolderA", &SolidsLinkVer2::HolderA)
        .Field("HolderB", &SolidsLinkVer2::HolderB)
        .Field("LineVisual", &SolidsLinkVer2::LineVisual)
        .Field("HolderBegin", &SolidsLinkVer2::HolderBegin)
        .Field("HolderEnd", &SolidsLinkVer2::HolderEnd)
        .Field("distanceJoint", &SolidsLinkVer2::distanceJoint)
        .Field("hingeJoint", &SolidsLinkVer2::hingeJoint)
        .Field("ListeningEventBegin", &SolidsLinkVer2::ListeningEventBegin)
        .Field("ListeningEventEnd", &SolidsLinkVer2::ListeningEventEnd)
        .Field("removing", &SolidsLinkVer2::removing)
        .Method("Destroy", &SolidsLinkVer2::Destroy);
}

// Loaded from a saved scene: listen to the held bodies' joint breaks again.
void SolidsLinkVer2::OnRestored() {
    bb::Ref<SolidsLinkVer2> self(this);
    auto listen = [&](ListeningEvent* hub, int& id) {
        // An id still held is released first, so restoring twice leaves one listener per hub.
        if (hub && id) hub->OnBreakJoint.RemoveListener(id);
        id = hub ? hub->OnBreakJoint.AddListener([self] {
            if (SolidsLinkVer2* rod = self.Get()) rod->Destroy();
        })
                 : 0;
    };
    listen(ListeningEventBegin.Get(), listenBegin_);
    listen(ListeningEventEnd.Get(), listenEnd_);
}

// The hubs belong to the held bodies and can outlive the rod, so its listeners are taken off them
// here. An id of 0 means there is none.
SolidsLinkVer2::~SolidsLinkVer2() {
    if (ListeningEvent* a = ListeningEventBegin.Get(); a && listenBegin_) a->OnBreakJoint.RemoveListener(listenBegin_);
    if (ListeningEvent* b = ListeningEventEnd.Get(); b && listenEnd_) b->OnBreakJoint.RemoveListener(listenEnd_);
}

int SolidsLinkVer2::Connected() const { return (HolderBegin ? 1 : 0) + (HolderEnd ? 1 : 0); }

// A held object without a hub leaves slot and id untouched, and the rod then hears of no breaks
// from it.
void SolidsLinkVer2::Listen(bb::GameObject& held, bb::Ref<ListeningEvent>& slot, int& id) {
    ListeningEvent* hub = HubOf(held);
    if (!hub) return;
    slot = hub;
    bb::Ref<SolidsLinkVer2> self(this);
    id = hub->OnBreakJoint.AddListener([self] {
        if (SolidsLinkVer2* rod = self.Get()) rod->Destroy();
    });
}

void SolidsLinkVer2::ConnetLink(bb::Collider2D& touched, HolderLink& h) {
    bb::Rigidbody2D* target = touched.attachedRigidbody();
    // An end connects once, and a rod that is being removed takes no new body.
    if (!target || h.IsConnet || removing) return;
    bb::GameObject& held = *target->gameObject();
    if (!HolderBegin) {
        HolderBegin = &h;
        bb::Rigidbody2D* r = h.gameObject()->GetComponent<bb::Rigidbody2D>();
        // Either holder may touch first, so the opposite one is found by comparison.
        bb::Rigidbody2D* other = HolderA.Get() == r ? HolderB.Get() : HolderA.Get();
        if (!r || !other) return;
        auto* dist = h.gameObject()->AddComponent<bb::DistanceJoint2D>();
        dist->SetAutoConfigureDistance(false);
        dist->SetAutoConfigureConnectedAnchor(false);
        dist->SetAnchor({0, 0});
        dist->SetConnectedAnchor({0, 0});
        // The rod's length is fixed at the holders' present distance: (0, 0) and (3, 4) give 5.
        dist->SetDistance(Distance(r->position(), other->position()));
        // Until the second end connects, the joint runs between the two holders; the other branch
        // then redirects it to the second body.
        dist->SetConnectedBody(other);
        distanceJoint = dist;
        auto* hinge = h.gameObject()->AddComponent<bb::HingeJoint2D>();
        hinge->SetAutoConfigureConnectedAnchor(false);
        hinge->SetAnchor({0, 0});
        hinge->SetConnectedAnchor({0, 0});
        hinge->SetConnectedBody(other);
        hinge->SetEnabled(false);  // takes hold with the second end
        hingeJoint = hinge;
        if (bb::SpriteRenderer* v = h.Visual.Get()) v->SetEnabled(false);
        // This joint is added to the held body and points back at the holder, which is how Destroy
        // finds it later. Its anchor is the holder's position in the held body's own space, so the
        // body is held at the point of contact and not by its origin.
        auto* glue = held.AddComponent<bb::FixedJoint2D>();
        glue->SetAutoConfigureConnectedAnchor(false);
        glue->SetAnchor(held.transform().InverseTransformPoint(r->position()));
        glue->SetConnectedAnchor({0, 0});
        glue->SetConnectedBody(r);
        Listen(held, ListeningEventBegin, listenBegin_);
    } else {
        HolderEnd = &h;
        HolderLink* first = HolderBegin.Get();
        if (!first) return;
        const bb::Vec2 from = first->transform().position().xy();
        const bb::Vec2 to = h.transform().position().xy();
        // The joint made by the first end now reaches to the second body. The contact point is
        // converted to that body's space, so the length is measured to where the rod touches it
        // and not to its origin.
        if (bb::DistanceJoint2D* dist = distanceJoint.Get()) {
            dist->SetAutoConfigureDistance(false);
            dist->SetConnectedAnchor(target->transform().InverseTransformPoint(to));
            dist->SetDistance(Distance(from, to));
            dist->SetConnectedBody(target);
        }
        if (bb::HingeJoint2D* hinge = hingeJoint.Get()) {
            // Both limits get the rod's angle in degrees: from (0, 0) to (1, 1), atan2 gives 0.785
            // radians, which is 45 degrees.
            const float angle = std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg;
            hinge->SetConnectedAnchor(target->transform().InverseTransformPoint(from));
            hinge->SetConnectedBody(target);
            hinge->SetUseLimits(true);
            hinge->SetLimits({angle, angle});
            hinge->SetEnabled(false);  // the glue joints hold the angle; a hinge across two fixed ends fights them
        }
        if (bb::SpriteRenderer* v = h.Visual.Get()) v->SetEnabled(false);
        // Here the holder's existing anchor joint is used instead of a new one on the held body,
        // so the sides are swapped: the origin is the joint's own anchor and the contact point is
        // the connected one.
        if (bb::FixedJoint2D* a = h.anchor.Get()) {
            a->SetAutoConfigureConnectedAnchor(false);
            a->SetAnchor({0, 0});
            a->SetConnectedAnchor(target->transform().InverseTransformPoint(to));
            a->SetConnectedBody(target);
            a->SetEnabled(true);
        }
        Listen(held, ListeningEventEnd, listenEnd_);
    }
    // Destroy searches this body for glue joints, so it has to be recorded for both ends.
    h.heldBody = target;
    // With the detector off and the flag set, later contacts of this end are ignored.
    if (bb::Collider2D* detect = h.colDetect.Get()) detect->SetEnabled(false);
    h.IsConnet = true;
}

// The flag is set before anything else, so a second break report during the delay does not start
// another removal.
void SolidsLinkVer2::Destroy() {
    if (removing) return;
    removing = true;
    if (ListeningEvent* a = ListeningEventBegin.Get(); a && listenBegin_) a->OnBreakJoint.RemoveListener(listenBegin_);
    if (ListeningEvent* b = ListeningEventEnd.Get(); b && listenEnd_) b->OnBreakJoint.RemoveListener(listenEnd_);
    listenBegin_ = listenEnd_ = 0;
    // The glue joints sit on the held bodies: they go with the rod.
    std::vector<bb::Ref<bb::Joint2D>> glue;
    // A joint counts as glue only if its connected body is one of this rod's holders, so fixed
    // joints that tie the same body to something else stay.
    for (const bb::Ref<bb::Rigidbody2D>& holder : {HolderA, HolderB})
        if (bb::Rigidbody2D* h = holder.Get())
            for (HolderLink* link : {HolderBegin.Get(), HolderEnd.Get()})
                if (link && link->heldBody)
                    for (bb::FixedJoint2D* j : link->heldBody->gameObject()->GetComponents<bb::FixedJoint2D>())
                        if (j->connectedBody() == h) glue.emplace_back(j);
    // The callback holds references and nothing of this object, so it still works if the rod goes
    // earlier; the glue is then removed on its own.
    bb::Ref<bb::GameObject> root(gameObject());
    auto clock = std::make_shared<float>(0.0f);
    // The tween serves as a timer: the clock runs from 0 to kRemoveDelay in as many seconds.
    bb::TweenFloat([clock] { return *clock; }, [clock](float v) { *clock = v; }, kRemoveDelay, kRemoveDelay)
        .OnComplete([root, glue] {
            for (const auto& j : glue)
                if (bb::Joint2D* joint = j.Get()) bb::Destroy(joint);
            if (bb::GameObject* go = root.Get()) bb::Destroy(go);
        });
}

void SolidsLinkVer2::DrawLine() {
    bb::LineRenderer* line = LineVisual.Get();
    bb::Rigidbody2D* a = HolderA.Get();
    bb::Rigidbody2D* b = HolderB.Get();
    // The line joins the two holders, not the held bodies; if a holder is gone, the last positions
    // remain.
    if (!line || !a || !b) return;
    line->useWorldSpace = true;
    line->SetPositions({bb::Vec3{a->position(), 0}, bb::Vec3{b->position(), 0}});
}

void SolidsLinkVer2::FixedUpdate() { DrawLine(); }
void SolidsLinkVer2::LateUpdate() { DrawLine(); }

void HolderLink::Reflect(bb::TypeBuilder<HolderLink>& t) {
    t.Field("solidsLinkVer2", &HolderLink::solidsLinkVer2)
        .Field("colDetect", &HolderLink::colDetect)
        .Field("anchor", &HolderLink::anchor)
        .Field("Visual", &HolderLink::Visual)
        .Field("IsConnet", &HolderLink::IsConnet)
        .Field("heldBody", &HolderLink::heldBody);
}

// A free end lies where it was put: on the body under it. When its detector touches several
// bodies at once (an arm hanging against the torso), the one nearest the end's centre is taken
// (of overlapping ones, the one it lies deepest in), not whichever the physics reported first.
bb::Collider2D* HolderLink::NearestTouched(bb::Collider2D& entered) {
    // The eligibility test dereferences rod, so callers must make sure that solidsLinkVer2 is set,
    // as OnTriggerEnter2D does.
    SolidsLinkVer2* rod = solidsLinkVer2.Get();
    const bb::Vec2 centre = transform().position().xy();
    auto eligible = [rod](bb::Collider2D& c) {
        return c.attachedRigidbody() && !c.isTrigger() && c.isActiveAndEnabled() &&
               !c.transform().IsChildOf(&rod->transform());
    };
    // The collider that raised the event is the first candidate, and it remains the answer if the
    // detector is missing or not a circle.
    bb::Collider2D* best = eligible(entered) ? &entered : nullptr;
    Nearness bestNearness = best ? NearnessOf(centre, entered) : Nearness{};
    const bb::Collider2D* detect = colDetect.Get();
    const auto* circle = dynamic_cast<const bb::CircleCollider2D*>(detect);
    if (!detect || !circle) return best;
    const bb::Vec2 scale = detect->transform().lossyScale();
    // The larger scale axis is used, without its sign so that mirrored objects work: radius 0.5 at
    // scale (2, -3) gives 1.5.
    const float radius = circle->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
    // The search covers just the layers that the detector's own layer collides with.
    const int mask = bb::Physics2D::GetLayerCollisionMask(detect->gameObject()->layer);
    for (bb::Collider2D* c : bb::Physics2D::OverlapCircleAll(centre, radius, mask)) {
        if (!c || c == best || !eligible(*c)) continue;
        const Nearness n = NearnessOf(centre, *c);
        // Only a strictly nearer collider replaces the current one, so a tie keeps the earlier
        // candidate.
        if (!best || n < bestNearness) {
            best = c;
            bestNearness = n;
        }
    }
    return best;
}

void HolderLink::OnTriggerEnter2D(bb::Collider2D& other) {
    if (IsConnet || !other.attachedRigidbody()) return;
    SolidsLinkVer2* rod = solidsLinkVer2.Get();
    if (!rod) return;
    // Never the rod's own parts.
    if (other.transform().IsChildOf(&rod->transform())) return;
    // The collider taken may differ from the one that entered. If that one is itself a trigger and
    // nothing else suitable is in reach, the end stays free.
    if (bb::Collider2D* touched = NearestTouched(other)) rod->ConnetLink(*touched, *this);
}

}  // namespace game
