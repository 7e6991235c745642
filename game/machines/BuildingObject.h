#pragma once
// One building block: a beam, plate, wheel or any object that carries snap points. In builder mode
// (the game paused) the player drags it; every frame of the drag it draws preview lines from its
// snap points to the nearest snap point of another block within RangeDetech, and on release it
// slides (on real time) so that the two points meet, joins or founds a group with that block and
// is held to it by a stiff relative joint once physics runs again.
//
// A joint runs between the bodies that carry the two snap points: for a plain block that is its
// Rigidbody; a hinge block's arm or a wheel block's hub carries its own points.
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Tween.h"
#include "engine/physics/RelativeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class GroupController;

class BuildingObject : public bb::Component {
    BB_COMPONENT(BuildingObject)
public:
    static void Reflect(bb::TypeBuilder<BuildingObject>& t);

    static constexpr float kAlignSeconds = 0.5f;       // a block slides into place in this long
    static constexpr float kCorrectionScale = 0.3f;    // of the joints that hold blocks together
    static constexpr float kJointLimit = 1000000;      // their maximum force and torque
    static constexpr const char* kGroupResource = "ParentGroup";

    // ---- Template values ----
    bb::Ref<bb::Transform> Parent;             // the block's root: moved, rotated, scaled, parented
    float RangeDetech = 2;                     // snap search radius
    bb::Ref<bb::SpriteRenderer> visualTarget;  // the picture the selection highlights
    bb::Ref<bb::Rigidbody2D> Rigidbody;        // the block's body
    std::vector<bb::Ref<bb::Transform>> Points;     // snap points
    std::vector<bb::Ref<bb::LineRenderer>> Lines;   // preview lines: 0 the main one, one per further point

    // ---- State ----
    bb::Ref<GroupController> g_control;                      // the group the block joined last
    bb::Ref<bb::RelativeJoint2D> MyRelative;                 // holds this block to the one it snapped to
    std::vector<bb::Ref<bb::RelativeJoint2D>> NeigbrosRelative;  // joints of other blocks holding this one
    std::vector<bb::Ref<bb::RelativeJoint2D>> ExtraRelatives;    // more joints of this block (group snaps)

    // The group the block belongs to now (its group still lists it), or nullptr.
    GroupController* Group() const;
    bb::Transform* Root() const;
    // The body that carries a snap point of this block (the nearest body above the point).
    bb::Rigidbody2D* BodyOf(const bb::Transform* point) const;

    void OnSelection();  // the snap preview, every frame of a drag
    void OnSelected();   // the snap, on release
    void ClearLine();
    // Line 0 from the group's point to the other block's point.
    void DrawLineGroup(bb::Vec3 main, bb::Vec3 nearly);
    // Drops missing entries, then lists the joint.
    void AddSubRelative(bb::RelativeJoint2D* joint);
    void RemoveNeigbroRelative(bb::RelativeJoint2D* joint);
    void SetGroupParent(GroupController* group);
    // Holds this block to `other` through the bodies carrying the two points. Returns true when a
    // new joint was made (an existing MyRelative is connected to the other body instead).
    bool HoldTo(BuildingObject& other, const bb::Transform* ownPoint, const bb::Transform* otherPoint,
                bool reuseOwnJoint);
    // Takes the block out of its group: the joints holding it and its own go, the root leaves the
    // group object, and the group forgets it.
    void UnGroup();
    bool IsAligning() const { return align_.IsActive(); }
    // A slide still under way jumps to its end and joins what it was going to join.
    void FinishAligning() { align_.Kill(true); }
    // The lines drawn now (two points each).
    int VisibleLines() const;

    void Start() override;
    void OnDestroy() override;

private:
    friend class GroupController;
    void DrawLine(size_t index, bb::Vec3 from, bb::Vec3 to);
    bb::Tween align_;
};

// Slides `moved` (in real time, so also while the game is paused) so that the point `from`, which
// moves with it, lands on `to`; the bodies under it follow at every step. `done` runs at the end.
bb::Tween AlignTransform(bb::Transform& moved, const bb::Transform& from, const bb::Transform& to, float seconds,
                         bb::Object* owner, std::function<void()> done);
// Puts the bodies of an object tree where their transforms are (for moves while physics is paused).
void SyncBodiesUnder(bb::Transform& root);

}  // namespace game
