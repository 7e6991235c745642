#include "game/figures/FigureRest.h"

#include <algorithm>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/Arms.h"
#include "game/figures/Balance.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"

namespace game {

namespace {

struct View {
    bb::Bounds bounds;
    uint32_t cullingMask;
};

// The cameras' views of the current frame, read at the first question of the frame.
const std::vector<View>& Views() {
    static std::vector<View> views;
    static const bb::Engine* engine = nullptr;
    static long frame = -1;
    const bb::Engine* current = bb::Engine::Current();
    if (current != engine || bb::Time::frameCount() != frame) {
        engine = current;
        frame = bb::Time::frameCount();
        views.clear();
        for (bb::Camera* camera : bb::Camera::allCameras()) views.push_back({camera->ViewBounds(), camera->cullingMask});
    }
    return views;
}

bb::Rigidbody2D* Torso(const Unit& unit) { return unit.rgMainMovement.Get(); }

}  // namespace

bool FigureRest::InView(bb::Vec2 center, float margin, int layer) {
    bb::Bounds box{center - bb::Vec2{margin, margin}, center + bb::Vec2{margin, margin}};
    for (const View& v : Views())
        if ((v.cullingMask >> (layer & 31)) & 1u && v.bounds.Intersects(box)) return true;
    return false;
}

bool FigureRest::MayRest(const Unit& unit) {
    if (unit.isDeath || unit.xDir != 0) return false;
    if (!unit.itemsInRightHand.empty() || !unit.itemsInLeftHand.empty()) return false;
    if (const ActivityUnit* activity = unit.ActivityUnit(); activity && activity->ReadyFight) return false;
    const bb::Animator* anim = unit.MainAnim.Get();
    if (!anim) return false;
    const bb::Rigidbody2D* torso = Torso(unit);
    if (!torso) return false;
    return !InView(torso->position(), kViewMargin, unit.gameObject()->layer);
}

bool FigureRest::Step(Unit& unit, float dt) {
    if (!MayRest(unit)) {
        Wake(unit);
        stillSeconds_ = 0;
        return false;
    }
    // The parts of a figure share one island: while the torso sleeps, all of them do.
    const bb::Rigidbody2D* torso = Torso(unit);
    if (torso->IsSleeping()) {
        asleep_ = resting_;
        if (resting_) {
            if (!partsPaused_) PauseParts(unit);
            return true;
        }
    } else if (asleep_) {
        // Something touched it: it sleeps again only after standing still a while once more. The
        // balances run from this step on (they come after the figure in the fixed update pass).
        ResumeParts();
        asleep_ = false;
        stillSeconds_ = std::min(stillSeconds_, kStillSeconds);
        anchor_ = torso->position();
    }
    const bb::Vec2 at = torso->position();
    if (stillSeconds_ == 0) anchor_ = at;
    if ((at - anchor_).LengthSquared() > kStillDrift * kStillDrift) {
        Wake(unit);
        stillSeconds_ = 0;
        anchor_ = at;
        return false;
    }
    stillSeconds_ += dt;
    if (!resting_ && stillSeconds_ >= kStillSeconds) Begin(unit);
    if (resting_ && stillSeconds_ >= kStillSeconds + kSleepSeconds) PutToSleep(unit);
    return false;
}

void FigureRest::Begin(Unit& unit) {
    for (const bb::Ref<Balance>& ref : unit.balances)
        if (const Balance* b = ref.Get(); b && b->isDarg) return;  // held by a finger
    resting_ = true;
    // Paused only when it plays: an animator something else switched off stays off.
    bb::Animator* anim = unit.MainAnim.Get();
    pausedAnimator_ = anim && anim->enabled();
    if (pausedAnimator_) anim->SetEnabled(false);
    for (const bb::Ref<Balance>& ref : unit.balances)
        if (Balance* b = ref.Get()) b->holdAsleep = true;
}

void FigureRest::PutToSleep(Unit& unit) {
    asleep_ = true;
    for (const bb::Ref<BodyParts>& ref : unit.BodyParts())
        if (BodyParts* part = ref.Get())
            if (bb::Rigidbody2D* rb = part->rgBody.Get(); rb && rb->IsAwake()) rb->Sleep();
}

// Balances leave sleeping parts alone; an arm that points nowhere (the animator that points arms is
// paused too) and a part that does not burn do nothing per frame. A burn starting resumes its part.
void FigureRest::PauseParts(Unit& unit) {
    partsPaused_ = true;
    auto pause = [this](bb::Component* c) {
        if (!c || c->hooksPaused()) return;
        c->SetHooksPaused(true);
        pausedParts_.emplace_back(c);
    };
    for (const bb::Ref<Balance>& ref : unit.balances)
        if (Balance* b = ref.Get(); b && b->holdAsleep) pause(b);
    for (const bb::Ref<Arms>& ref : unit.arms)
        if (Arms* a = ref.Get(); a && !a->IsPointing()) pause(a);
    for (const bb::Ref<BodyParts>& ref : unit.BodyParts())
        if (BodyParts* part = ref.Get(); part && !part->IsCorrosive) pause(part);
}

void FigureRest::ResumeParts() {
    for (const bb::Ref<bb::Component>& ref : pausedParts_)
        if (bb::Component* c = ref.Get()) c->SetHooksPaused(false);
    pausedParts_.clear();
    partsPaused_ = false;
}

void FigureRest::Wake(Unit& unit) {
    ResumeParts();
    if (!resting_) return;
    resting_ = asleep_ = false;
    stillSeconds_ = 0;
    for (const bb::Ref<Balance>& ref : unit.balances)
        if (Balance* b = ref.Get()) b->holdAsleep = false;
    for (const bb::Ref<BodyParts>& ref : unit.BodyParts())
        if (BodyParts* part = ref.Get())
            if (bb::Rigidbody2D* rb = part->rgBody.Get(); rb && rb->IsSleeping()) rb->WakeUp();
    if (bb::Animator* anim = unit.MainAnim.Get(); anim && pausedAnimator_ && !unit.isDeath) anim->SetEnabled(true);
    pausedAnimator_ = false;
}

}  // namespace game
