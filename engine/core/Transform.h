#pragma once
// Parent/child placement. Local position (z kept for ordering), Euler angles in degrees (z is the 2D
// angle; x and y turn the picture edge-on, so y = 180 mirrors it) and local scale (negative x mirrors).
// The world pose is decomposed as rotation * mirror * scale: `rotation()` is the world angle and
// `lossyScale().x` is negative when the object is mirrored an odd number of times.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace bb {

class Transform final : public Component {
public:
    static constexpr const char* kTypeName = "Transform";
    static void Reflect(TypeBuilder<Transform>&) {}
    const TypeInfo& GetType() const override;

    Transform* parent() const { return parent_; }
    // Re-parent; keeps the world pose when worldPositionStays (scale kept as far as it can be).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // Descendant by slash-separated names ("Body/Head"); "" or "." is this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();

    // Local pose.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e);
    float localRotation() const { return localEuler_.z; }
    void SetLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    // World pose.
    Vec3 position() const;
    void SetPosition(Vec3 p);
    void SetPosition(Vec2 p) { SetPosition(Vec3{p, position().z}); }
    float rotation() const;  // world angle in degrees
    void SetRotation(float degrees);
    Vec2 lossyScale() const;
    // True when the world picture is mirrored (negative determinant).
    bool mirrored() const { return LocalToWorld().Determinant() < 0; }
    // Sets the world position and angle together (used by physics write-back).
    void SetWorldPose(Vec2 position, float degrees);
    // What a child needs of its parent to place itself in world terms; siblings can share one.
    struct ParentFrame {
        Affine2 worldToLocal;
        float rotation = 0;
        bool mirrored = false;
    };
    ParentFrame FrameForChildren() const { return {WorldToLocal(), rotation(), mirrored()}; }
    // The same with the parent's frame already known (it must be parent()->FrameForChildren()).
    void SetWorldPose(Vec2 position, float degrees, const ParentFrame& parentFrame);

    const Affine2& LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
    Vec2 TransformDirection(Vec2 local) const { return Rotate(local, rotation()); }
    Vec2 right() const { return TransformDirection({1, 0}); }
    Vec2 up() const { return TransformDirection({0, 1}); }

    // Grows on every change of this transform's world pose (including changes of an ancestor), so
    // systems can tell whether they must re-read it. Changes stamp only the transform changed: the
    // version is the newest stamp on the way to the root, so a move never visits the children.
    uint64_t worldVersion() const {
        uint64_t v = localStamp_;
        for (const Transform* p = parent_; p; p = p->parent_) v = p->localStamp_ > v ? p->localStamp_ : v;
        return v;
    }
    // Grows when the world scale or mirroring changes.
    uint64_t scaleVersion() const {
        uint64_t v = scaleStamp_;
        for (const Transform* p = parent_; p; p = p->parent_) v = p->scaleStamp_ > v ? p->scaleStamp_ : v;
        return v;
    }
    // The newest change of this transform and its ancestors below `ancestor` (not counting it and
    // what is above it): grows when the pose relative to `ancestor` changes.
    uint64_t VersionBelow(const Transform* ancestor) const {
        uint64_t v = 0;
        for (const Transform* t = this; t && t != ancestor; t = t->parent_) v = t->localStamp_ > v ? t->localStamp_ : v;
        return v;
    }

    // The clock the stamps come from: unchanged means no transform anywhere changed meanwhile.
    static uint64_t changeClock() { return clock_; }
    // Grows whenever some transform's scale or mirroring may have changed, or a transform came or
    // went: unchanged means every scaleVersion() is the same as before.
    static uint64_t scaleChanges() { return scaleChanges_; }

    Transform() { ++scaleChanges_; }
    ~Transform() override { ++scaleChanges_; }

private:
    friend class GameObject;
    void MarkDirty(bool scaleChanged);
    Affine2 LocalMatrix() const;
    float ParentRotation() const;
    bool ParentMirrored() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1, 1, 1};
    mutable Affine2 world_;
    mutable uint64_t worldComputedAt_ = 0;  // the worldVersion world_ was computed for
    uint64_t localStamp_ = 1;               // when the local pose (or the parent) last changed
    uint64_t scaleStamp_ = 1;               // when the local scale, tilt or parent last changed
    static inline uint64_t clock_ = 1;      // stamps of all transforms come from one clock
    static inline uint64_t scaleChanges_ = 0;
};

}  // namespace bb
