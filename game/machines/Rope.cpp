/*
 * Simulates a hanging chain of points that follows the pointer, and drops hook objects on a mouse
 * press. Start lays the points out, FixedUpdate moves them and restores their spacing, and Update
 * copies them to the line renderer. The chain uses no physics bodies; its whole state is the
 * segments list.
 */
#include "game/machines/Rope.h"

#include <cmath>

#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/machines/RopeScript.h"

namespace game {

void Rope::Reflect(bb::TypeBuilder<Rope>& t) {
    t.Field("lineRenderer", &Rope::lineRenderer)
        .Field("ropeSegLen", &Rope::ropeSegLen)
        .Field("segmentLength", &Rope::segmentLength)
        .Field("lineWidth", &Rope::lineWidth);
}

// Without input or a camera the rope hangs from its own object's position.
bb::Vec2 Rope::Pointer() const {
    bb::Input* input = bb::Input::Current();
    bb::Camera* cam = bb::Camera::main();
    if (!input || !cam) return transform().position().xy();
    return cam->ScreenToWorldPoint(bb::Vec3{input->mousePosition(), 0}).xy();
}

void Rope::Start() {
    segments.clear();
    bb::Vec2 p = Pointer();
    for (int i = 0; i < segmentLength; ++i) {
        // Equal old and new positions mean the point starts at rest.
        segments.push_back({p, p});
        p.y -= ropeSegLen;
    }
}

void Rope::FixedUpdate() {
    const float dt = bb::Time::fixedDeltaTime();
    // Segment 0 is skipped because the constraint passes place it at the pin.
    for (size_t i = 1; i < segments.size(); ++i) {
        Segment& s = segments[i];
        // Velocity is not stored: it is the last step's displacement, including what the
        // constraint passes corrected.
        const bb::Vec2 velocity = s.posNow - s.posOld;
        s.posOld = s.posNow;
        s.posNow = s.posNow + velocity + bb::Vec2{0, kGravity} * dt;
    }
    const bb::Vec2 pin = Pointer();
    for (int i = 0; i < kPasses; ++i) ApplyConstraint(pin);
}

void Rope::ApplyConstraint(bb::Vec2 pin) {
    if (segments.empty()) return;
    segments[0].posNow = pin;
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        Segment& a = segments[i];
        Segment& b = segments[i + 1];
        const bb::Vec2 d = a.posNow - b.posNow;
        const float dist = std::sqrt(d.x * d.x + d.y * d.y);
        const float error = std::fabs(dist - ropeSegLen);
        bb::Vec2 dir{};
        if (dist > ropeSegLen && dist > 0)
            dir = d * (1 / dist);  // from b towards a
        else if (dist < ropeSegLen && dist > 0)
            dir = d * (-1 / dist);  // from a towards b
        // With a length of 0.25, a at y 0 and b at y -0.35, the error is 0.1 and the change is 0.1
        // upwards. An inner pair moves to -0.05 and -0.30, which is 0.25 apart. Coinciding points
        // have no direction and stay put.
        const bb::Vec2 change = dir * error;
        if (i != 0) {
            a.posNow = a.posNow - change * 0.5f;
            b.posNow = b.posNow + change * 0.5f;
        } else {
            // The pinned segment must not move, so its neighbour takes the whole correction.
            b.posNow = b.posNow + change;
        }
    }
}

void Rope::Update() {
    bb::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    line->SetWidth(lineWidth);
    line->useWorldSpace = true;
    std::vector<bb::Vec3> points;
    points.reserve(segments.size());
    for (const Segment& s : segments) points.push_back(bb::Vec3{s.posNow, 0});
    line->SetPositions(std::move(points));
}

void Throwhook::Reflect(bb::TypeBuilder<Throwhook>& t) { t.Field("hook", &Throwhook::hook); }

void Throwhook::Update() {
    bb::Input* input = bb::Input::Current();
    bb::Camera* cam = bb::Camera::main();
    if (!input || !cam || !hook || !input->GetMouseButtonDown(0)) return;
    const bb::Vec2 at = cam->ScreenToWorldPoint(bb::Vec3{input->mousePosition(), 0}).xy();
    bb::GameObject* made = bb::Instantiate(*hook);
    if (!made) return;
    made->transform().SetPosition(bb::Vec3{at, 0});
    // Init is not run here, so Ropping works with the Begin and lastNode that the made object
    // already has, and returns early if either is unset.
    if (RopeScript* rope = made->GetComponent<RopeScript>()) rope->Ropping();
}

}  // namespace game
