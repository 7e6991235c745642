/*
 * Each update turns the pointer into a world point and runs a small state machine: a press grabs
 * the body under it, a held button moves the joint's target, anything else releases. The grab
 * lives in two references, held_ and joint_, set together in Grab and cleared together in Release,
 * while the line made in Awake is only shown or hidden.
 */
#include "engine/driver/TestDrag.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace bb {

void TestDrag::Reflect(TypeBuilder<TestDrag>& t) {
    t.Base<Component>();
    t.Field("forcePerKilogram", &TestDrag::forcePerKilogram);
    t.Field("frequency", &TestDrag::frequency);
    t.Field("dampingRatio", &TestDrag::dampingRatio);
}

Rigidbody2D* TestDrag::held() const {
    return held_.Get();
}

void TestDrag::Awake() {
    GameObject* lineObject = GameObject::Create("DragLine", &transform());
    LineRenderer* line = lineObject->AddComponent<LineRenderer>();
    line->SetWidth(0.05f);
    line->SetColor(Color{1, 1, 1, 0.8f});
    line->sortingOrder = 1000;
    // Hidden until Update finds a live grab to draw.
    line->SetEnabled(false);
    line_ = line;
}

namespace {
// The topmost dynamic body whose collider contains the point (later colliders draw on top).
Rigidbody2D* BodyAt(Vec2 world) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics) return nullptr;
    const auto& colliders = physics->colliders();
    for (auto it = colliders.rbegin(); it != colliders.rend(); ++it) {
        Collider2D* c = *it;
        Rigidbody2D* body = c->attachedRigidbody();
        // Skipped colliders don't end the search, so a dynamic body under a static one or a
        // trigger is still found.
        if (!body || body->bodyType() != RigidbodyType2D::Dynamic || c->isTrigger()) continue;
        if (c->OverlapPoint(world)) return body;
    }
    return nullptr;
}
}  // namespace

void TestDrag::Update() {
    Input* input = Input::Current();
    Camera* camera = Camera::main();
    if (!input || !camera) return;
    Vec2 world = camera->ScreenToWorldPoint(Vec3{input->mousePosition(), 0}).xy();
    // A press also counts as held in the same frame, so a new grab goes on to the joint and line
    // code below.
    if (input->GetMouseButtonDown(0)) Grab(world);
    if (!input->GetMouseButton(0)) {
        Release();
        return;
    }
    TargetJoint2D* joint = joint_.Get();
    Rigidbody2D* body = held_.Get();
    // Pressing on empty space ends here, with the button down but nothing held.
    if (!joint || !body) {
        ShowLine(false);
        return;
    }
    joint->SetTarget(world);
    if (LineRenderer* line = line_.Get()) {
        line->SetPositions({Vec3{body->transform().TransformPoint(joint->anchor()), 0}, Vec3{world, 0}});
        ShowLine(true);
    }
}

void TestDrag::Grab(Vec2 world) {
    // Dropping the old joint first keeps it to one joint at a time.
    Release();
    Rigidbody2D* body = BodyAt(world);
    if (!body) return;
    TargetJoint2D* joint = body->gameObject()->AddComponent<TargetJoint2D>();
    // The anchor is in the body's own coordinates, so the pressed spot stays the held spot as the
    // body turns.
    joint->SetAnchor(body->transform().InverseTransformPoint(world));
    joint->SetAutoConfigureTarget(false);
    joint->SetTarget(world);
    // Scaling by mass lets heavy and light bodies follow alike: at 400, a mass of 2 gets a limit
    // of 800.
    joint->SetMaxForce(forcePerKilogram * body->mass());
    joint->SetFrequency(frequency);
    joint->SetDampingRatio(dampingRatio);
    body->WakeUp();
    held_ = body;
    joint_ = joint;
}

void TestDrag::Release() {
    if (TargetJoint2D* joint = joint_.Get()) Destroy(joint);
    joint_.Reset();
    held_.Reset();
    ShowLine(false);
}

void TestDrag::ShowLine(bool visible) {
    if (LineRenderer* line = line_.Get(); line && line->enabled() != visible) line->SetEnabled(visible);
}

void TestDrag::OnDisable() {
    // Update no longer runs while disabled, so a joint left behind would keep pulling to its last
    // target.
    Release();
}

}  // namespace bb
