/*
 * Keeps a tree of 2D poses and works out world matrices only when they are read. Setters change
 * local fields and take a new stamp from a shared clock; LocalToWorld compares stamps up to the
 * root and rebuilds only stale matrices. World getters take that matrix apart, and world setters
 * go through the parent's inverse to local values. Code that writes the local fields directly must
 * call MarkDirty afterwards, or the cached matrix stays old.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace bb {

namespace {
// Brings an angle into 0 up to, but not including, 360: -450 leaves -90 and becomes 270. A tiny
// negative remainder can round to exactly 360 in the addition, which the last check turns into 0.
float Normalize360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}
}  // namespace

const TypeInfo& Transform::GetType() const { return TypeRegistry::Get<Transform>(); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    // Read the world pose while the old parent is still linked; after the switch these getters
    // would answer for the new one.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec2 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (parent_->gameObject()->scene() != gameObject()->scene())
            gameObject()->MoveToScene(parent_->gameObject()->scene());
    }
    if (worldPositionStays) {
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // A parent scale of 0 cannot be divided out, so the world scale is then used as it is.
        // Otherwise world 4 under parent -2 gives local -2.
        localScale_.x = ps.x != 0 ? worldScale.x / ps.x : worldScale.x;
        localScale_.y = ps.y != 0 ? worldScale.y / ps.y : worldScale.y;
        // The tilt is already part of the measured world scale; keeping it would apply it twice.
        localEuler_.x = localEuler_.y = 0;
        // A mirrored parent reverses the direction of turning: world 50 under a mirrored parent at
        // 30 needs local -20.
        localEuler_.z = parent_ ? (worldRot - ParentRotation()) * (ParentMirrored() ? -1.0f : 1.0f) : worldRot;
        if (parent_) {
            Vec2 lp = parent_->WorldToLocal().Apply(worldPos.xy());
            localPosition_ = {lp.x, lp.y, worldPos.z - parent_->position().z};
        } else {
            localPosition_ = worldPos;
        }
    }
    // Needed even when the local pose is kept, since a new parent alone changes the world matrix.
    MarkDirty(true);
    gameObject()->UpdateActiveInHierarchy();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    // The transform is already taken out, so size() means last: in [A, B, C], A with a huge index
    // gets 2, giving [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// Also accepts ".." for the parent and skips empty parts. Among children of the same name the
// first in sibling order wins; a step that leads nowhere gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && path != ".") {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        if (part == "..") {
            next = current->parent_;
        } else {
            for (Transform* child : current->children_)
                if (child->gameObject()->name == part) {
                    next = child;
                    break;
                }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkDirty(false);
}
void Transform::SetLocalEulerAngles(Vec3 e) {
    bool scaleChanged = e.x != localEuler_.x || e.y != localEuler_.y;
    localEuler_ = e;
    MarkDirty(scaleChanged);
}
void Transform::SetLocalRotation(float degrees) {
    if (degrees == localEuler_.z) return;
    localEuler_.z = degrees;
    MarkDirty(false);
}
void Transform::SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkDirty(true);
}

Affine2 Transform::LocalMatrix() const {
    // Tilt squeezes the other axis by its cosine: y = 60 halves the width, and y = 180 gives -1, a
    // mirror image. This is why a tilt change counts as a scale change.
    Vec2 s{localScale_.x * std::cos(localEuler_.y * kDeg2Rad), localScale_.y * std::cos(localEuler_.x * kDeg2Rad)};
    return Affine2::TRS(localPosition_.xy(), localEuler_.z, s);
}

const Affine2& Transform::LocalToWorld() const {
    if (!parent_) {
        if (worldComputedAt_ != localStamp_) {
            world_ = LocalMatrix();
            worldComputedAt_ = localStamp_;
        }
        return world_;
    }
    // Once the parent is up to date its worldComputedAt_ is its worldVersion.
    const Affine2& parentWorld = parent_->LocalToWorld();
    // The newer stamp decides: own 5 and parent 7 give 7, so a matrix computed for 5 is rebuilt
    // after an ancestor moved.
    const uint64_t version = std::max(localStamp_, parent_->worldComputedAt_);
    if (worldComputedAt_ != version) {
        world_ = parentWorld * LocalMatrix();
        worldComputedAt_ = version;
    }
    return world_;
}

Vec3 Transform::position() const {
    const Affine2& m = LocalToWorld();
    float z = localPosition_.z;
    for (const Transform* p = parent_; p; p = p->parent_) z += p->localPosition_.z;
    return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 p) {
    if (parent_) {
        Vec2 lp = parent_->WorldToLocal().Apply(p.xy());
        SetLocalPosition({lp.x, lp.y, p.z - parent_->position().z});
    } else {
        SetLocalPosition(p);
    }
}

float Transform::rotation() const {
    const Affine2& m = LocalToWorld();
    // Measured on the y axis, which a negative x scale leaves alone, so mirroring does not disturb
    // the angle.
    return Normalize360(std::atan2(-m.c, m.d) * kRad2Deg);
}

float Transform::ParentRotation() const { return parent_ ? parent_->rotation() : 0.0f; }
bool Transform::ParentMirrored() const { return parent_ && parent_->mirrored(); }

void Transform::SetRotation(float degrees) {
    SetLocalRotation(parent_ ? (degrees - ParentRotation()) * (ParentMirrored() ? -1.0f : 1.0f) : degrees);
}

Vec2 Transform::lossyScale() const {
    const Affine2& m = LocalToWorld();
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    return {m.Determinant() < 0 ? -sx : sx, sy};
}

void Transform::SetWorldPose(Vec2 p, float degrees) {
    if (parent_)
        SetWorldPose(p, degrees, parent_->FrameForChildren());
    else
        SetWorldPose(p, degrees, ParentFrame{});
}

// Writes the fields directly so that position and angle share one stamp; z is kept. Without a
// parent the frame is not used.
void Transform::SetWorldPose(Vec2 p, float degrees, const ParentFrame& frame) {
    if (parent_) {
        Vec2 lp = frame.worldToLocal.Apply(p);
        localPosition_.x = lp.x;
        localPosition_.y = lp.y;
        localEuler_.z = (degrees - frame.rotation) * (frame.mirrored ? -1.0f : 1.0f);
    } else {
        localPosition_.x = p.x;
        localPosition_.y = p.y;
        localEuler_.z = degrees;
    }
    MarkDirty(false);
}

void Transform::MarkDirty(bool scaleChanged) {
    localStamp_ = ++clock_;
    if (scaleChanged) {
        scaleStamp_ = localStamp_;
        ++scaleChanges_;
    }
}

}  // namespace bb
