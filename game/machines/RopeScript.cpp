/*
 * Builds, draws and removes the links between two bodies. For a chain, Init stores the ends and
 * subscribes to their removal, then Ropping grows nodes from the end body towards Begin, filling
 * node and joints as it goes. DrawLine reads node on each physics step and frame. A removal event
 * leads to DestroyRope, which hands the joints to a delayed cleanup and destroys the rope's
 * object. The spring link overrides Init, Ropping and DrawLine and takes no subscriptions.
 */
#include "game/machines/RopeScript.h"

#include <cmath>

#include "engine/assets/Template.h"
#include "engine/core/Tween.h"
#include "engine/physics/SpringJoint2D.h"

namespace game {

// ---- DestroyRope ----

void DestroyRope::Reflect(bb::TypeBuilder<DestroyRope>& t) {
    t.Field("OnDesTroy", &DestroyRope::OnDesTroy).Method("OnCheck", &DestroyRope::OnCheck);
}

// OnCheck may run early through a bound event and again from OnDestroy; the flag lets listeners
// hear it once. It is set before Invoke, so a listener that calls back in here changes nothing.
void DestroyRope::OnCheck() {
    if (raised_) return;
    raised_ = true;
    OnDesTroy.Invoke();
}

void DestroyRope::OnDestroy() { OnCheck(); }

// ---- RopeScript ----

void RopeScript::Reflect(bb::TypeBuilder<RopeScript>& t) {
    t.Field("distance", &RopeScript::distance)
        .Field("nodeTemplate", &RopeScript::nodeTemplate)
        .Field("lineRenderer", &RopeScript::lineRenderer)
        .Field("Begin", &RopeScript::Begin)
        .Field("lastNode", &RopeScript::lastNode)
        .Field("node", &RopeScript::node)
        .Field("joints", &RopeScript::joints)
        .Field("action1", &RopeScript::action1)
        .Field("action2", &RopeScript::action2)
        .Method("DestroyRope", &RopeScript::DestroyRope);
}

// Loaded from a saved scene: listen to the removal of the bodies it hangs on again.
void RopeScript::OnRestored() {
    // Dropping any held subscriptions first keeps a repeated restore from adding a second
    // listener.
    Unsubscribe();
    bb::Ref<RopeScript> self(this);
    auto listen = [&](game::DestroyRope* d, int& id) {
        if (d) id = d->OnDesTroy.AddListener([self] {
            if (RopeScript* r = self.Get()) r->DestroyRope();
        });
    };
    listen(action1.Get(), subscription1_);
    listen(action2.Get(), subscription2_);
}

RopeScript::~RopeScript() { Unsubscribe(); }

// The list is taken by value and neither lambda refers to the rope, so this works after the rope
// is gone. The tween merely runs a clock from 0 to seconds; its completion destroys the joints
// that still exist.
void DestroyJointsLater(std::vector<bb::Ref<bb::Joint2D>> joints, float seconds) {
    if (joints.empty()) return;
    auto held = std::make_shared<std::vector<bb::Ref<bb::Joint2D>>>(std::move(joints));
    auto clock = std::make_shared<float>(0.0f);
    bb::TweenFloat([clock] { return *clock; }, [clock](float v) { *clock = v; }, seconds, seconds)
        .OnComplete([held] {
            for (const auto& ref : *held)
                if (bb::Joint2D* j = ref.Get()) bb::Destroy(j);
        });
}

// A body without a DestroyRope component gets no subscription, so its removal does not remove the
// rope through this path.
void RopeScript::Init(bb::Rigidbody2D& begin, bb::Rigidbody2D& end, bb::Vec2 hitBegin, bb::Vec2 hitEnd, float) {
    bb::Ref<RopeScript> self(this);
    auto subscribe = [&](bb::Rigidbody2D& body, bb::Ref<game::DestroyRope>& action, int& id) {
        if (game::DestroyRope* d = body.gameObject()->GetComponent<game::DestroyRope>()) {
            action = d;
            id = d->OnDesTroy.AddListener([self] {
                if (RopeScript* r = self.Get()) r->DestroyRope();
            });
        }
    };
    subscribe(begin, action1, subscription1_);
    subscribe(end, action2, subscription2_);
    Begin = CreateHook(hitBegin, begin);
    lastNode = CreateHook(hitEnd, end);
    // The end body must be node 0 before Ropping appends the rest.
    node.emplace_back(lastNode.Get());
    Ropping();
}

// The rope's ends are the struck bodies themselves, held at their origins by the links.
bb::Rigidbody2D* RopeScript::CreateHook(bb::Vec2, bb::Rigidbody2D& body) { return &body; }

bb::Joint2D* RopeScript::AddStiffLink(bb::Rigidbody2D& on, bb::Rigidbody2D& to) {
    // Automatic configuration is switched off so that the fixed length and the origin anchors
    // hold, rather than values worked out from where the bodies are now.
    auto* spring = on.gameObject()->AddComponent<bb::SpringJoint2D>();
    spring->SetAutoConfigureDistance(false);
    spring->SetAutoConfigureConnectedAnchor(false);
    spring->SetAnchor({0, 0});
    spring->SetConnectedAnchor({0, 0});
    spring->SetDistance(kLinkLength);
    spring->SetFrequency(0);
    spring->SetConnectedBody(&to);
    joints.emplace_back(spring);
    return spring;
}

void RopeScript::Ropping() {
    bb::Rigidbody2D* begin = Begin.Get();
    bb::Rigidbody2D* last = lastNode.Get();
    if (!begin || !last || distance <= 0) return;
    // Ends 2.0 apart with a spacing of 0.2 give n = 10 and so 8 new nodes. The last of them lies
    // 1.6 from the end body, and the closing link spans the remaining 0.4. With n of 2 or less no
    // node is made and the two bodies are linked directly.
    const int n = static_cast<int>(std::nearbyint(bb::Vec2::Distance(begin->position(), last->position()) / distance));
    for (int i = 0; i < n - 2; ++i) CreateNode();
    if (bb::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(static_cast<int>(node.size()));
    // lastNode is read again because CreateNode moves it on, while last still points at the end
    // body.
    if (bb::Rigidbody2D* tail = lastNode.Get()) AddStiffLink(*tail, *begin);
    node.emplace_back(begin);
    DrawLine();
}

void RopeScript::CreateNode() {
    bb::Rigidbody2D* last = lastNode.Get();
    bb::Rigidbody2D* begin = Begin.Get();
    if (!last || !begin || !nodeTemplate) return;
    // The direction is taken afresh from the newest node, so each node lands one spacing nearer to
    // Begin.
    const bb::Vec2 u = bb::Vec2(begin->position() - last->position()).Normalized();
    bb::GameObject* made = bb::Instantiate(*nodeTemplate, &transform());
    if (!made) return;
    made->transform().SetPosition(bb::Vec3{last->position() + u * distance, 0});
    made->transform().SetRotation(0);
    auto* body = made->GetComponent<bb::Rigidbody2D>();
    if (!body) return;
    // The body's position is set as well as the transform's, since the next CreateNode measures
    // from the body.
    body->SetPosition(last->position() + u * distance);
    AddStiffLink(*last, *body);
    node.emplace_back(body);
    // The new node becomes the start of the next one and, after the loop, the tail that is tied to
    // Begin.
    lastNode = body;
}

// An id of 0 means no subscription; clearing both ids makes a second call harmless.
void RopeScript::Unsubscribe() {
    if (game::DestroyRope* a = action1.Get(); a && subscription1_) a->OnDesTroy.RemoveListener(subscription1_);
    if (game::DestroyRope* a = action2.Get(); a && subscription2_) a->OnDesTroy.RemoveListener(subscription2_);
    subscription1_ = subscription2_ = 0;
}

void RopeScript::DestroyRope() {
    // The joints are handed over before the object is destroyed. The list is then cleared because
    // a moved-from vector has no guaranteed content; a repeated call finds it empty and starts no
    // second timer.
    DestroyJointsLater(std::move(joints), kJointDelay);
    joints.clear();
    Unsubscribe();
    bb::Destroy(gameObject());
}

// The line runs through the created nodes and ends at Begin (point i - 1 is node i).
void RopeScript::DrawLine() {
    bb::LineRenderer* line = lineRenderer.Get();
    if (!line || node.size() < 2) return;
    line->useWorldSpace = true;
    // Node 0, the end body, gets no point: an end body, two nodes and Begin give three points.
    line->SetPositionCount(static_cast<int>(node.size()) - 1);
    for (size_t i = 1; i < node.size(); ++i)
        if (bb::Rigidbody2D* b = node[i].Get()) line->SetPosition(static_cast<int>(i - 1), bb::Vec3{b->position(), 0});
}

void RopeScript::FixedUpdate() { DrawLine(); }
void RopeScript::LateUpdate() { DrawLine(); }

// ---- SolidsLink ----

void SolidsLink::Reflect(bb::TypeBuilder<SolidsLink>& t) {
    t.Base<RopeScript>().Field("Frequency", &SolidsLink::Frequency).Field("Damping", &SolidsLink::Damping);
}

// The hit points and the distance are ignored, and action1 and action2 stay as they were.
void SolidsLink::Init(bb::Rigidbody2D& begin, bb::Rigidbody2D& end, bb::Vec2, bb::Vec2, float) {
    Begin = &begin;
    lastNode = &end;
    node = {bb::Ref<bb::Rigidbody2D>(&end)};
    Ropping();
}

void SolidsLink::Ropping() {
    bb::Rigidbody2D* begin = Begin.Get();
    bb::Rigidbody2D* end = lastNode.Get();
    if (!begin || !end) return;
    auto* spring = end->gameObject()->AddComponent<bb::SpringJoint2D>();
    spring->SetAutoConfigureDistance(false);
    spring->SetAutoConfigureConnectedAnchor(false);
    spring->SetAnchor({0, 0});
    spring->SetConnectedAnchor({0, 0});
    // The rest length is the present distance, so bodies 3 units apart get a spring of length 3
    // that starts unstretched.
    spring->SetDistance(bb::Vec2::Distance(begin->position(), end->position()));
    spring->SetFrequency(Frequency);
    spring->SetDampingRatio(Damping);
    spring->SetConnectedBody(begin);
    joints.emplace_back(spring);
    // This leaves the end body at index 0 and Begin at index 1, the pair DrawLine reads.
    node.emplace_back(begin);
    if (bb::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(2);
}

}  // namespace game

namespace game {

void SolidsLink::DrawLine() {
    bb::LineRenderer* line = lineRenderer.Get();
    if (!line || node.size() < 2) return;
    bb::Rigidbody2D* a = node[0].Get();
    bb::Rigidbody2D* b = node[1].Get();
    line->SetEnabled(a && b);
    if (!a || !b) return;
    line->useWorldSpace = true;
    line->SetPositions({bb::Vec3{a->position(), 0}, bb::Vec3{b->position(), 0}});
}

}  // namespace game
