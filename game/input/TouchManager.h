#pragma once
// The player's fingers on the sandbox world: a tap on empty world spawns the catalogue selection,
// a touch on a body selects it (highlight, control popup) and drags it with a target joint, a
// finger on empty world pans the camera, two fingers (or the wheel) zoom it, and the camera stays
// inside the map's bounds box. With the rope tool a stroke joins two bodies, with a power tool a
// touch places power; in builder mode (the game paused) a touch picks a block or block group and a
// drag moves it without physics, snapping it to its neighbours on release.
#include <optional>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/input/Touch.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/screens/DataSpawn.h"

namespace bb {
class Template;
}

namespace game {

class ActivityUnit;
class BuildingObject;
class GroupController;

enum class ModeTouch { Normal = 0, Builder = 1 };

// The block or block group being dragged in builder mode.
struct BuilderData {
    bb::Ref<bb::Transform> Target;            // what moves
    bb::Ref<BuildingObject> buildingObject;   // a free block, or
    bb::Ref<GroupController> group;           // a group
};

// The block last selected in builder mode (the builder popup edits it).
struct BuilderPick {
    bb::Ref<game::BuildingObject> BuildingObject;
};

struct DragData {
    bb::Ref<bb::TargetJoint2D> targetJoint;  // pulls the held body
    bb::Ref<ActivityUnit> activityUnit;      // the figure being dragged, or none
    bool isDestroy = false;                  // the joint was made for this drag
};

class TouchManager : public bb::Component {
    BB_COMPONENT(TouchManager)
public:
    static constexpr float kTouchRadius = 0.3f;
    static constexpr float kFigureDropHeight = 5;
    static constexpr float kDragMaxForce = 10000000;
    static constexpr const char* kDropSound = "resources://Sound/SFX_ItemDrop";
    static constexpr const char* kClickSound = "SFX_ButtonClicked";
    static inline const bb::Color kHighlight{1, 0.92156863f, 0.015686275f, 1};

    static TouchManager* Instance();
    static void Reflect(bb::TypeBuilder<TouchManager>& t);

    // ---- Scene values ----
    const bb::Template* particleTouchFxOriginal = nullptr;
    int layerDrag = ~0;
    bb::Ref<bb::Camera> camBattle;
    bb::Vec2 LockSizeCam{3, 12};
    bb::Vec3 LockRangeCam{60, 30, 0};
    bb::Vec3 PivotRangeCam{0, 8, 0};
    float VanTocZoomCam = 0.01f;
    float VanTocZoomWheel = 0.5f;  // orthographic size per wheel step

    // ---- State ----
    ModeTouch modeTouch = ModeTouch::Normal;
    bb::Ref<bb::Rigidbody2D> curTarget;
    std::optional<DragData> curDrag;
    bb::Ref<bb::Rigidbody2D> LastBodyPartsTarget;
    bb::Ref<bb::Rigidbody2D> LastTarget;
    bb::Ref<bb::SpriteRenderer> LastSpriteTarget;
    bb::Ref<bb::Rigidbody2D> roppingBegin;
    bb::Vec2 hitRopping;                            // where the rope stroke touched its first body
    bb::Ref<bb::LineRenderer> currentLineRenderer;  // the stroke's preview line
    static constexpr float kRopeEndRadius = 0.35f;
    bb::Vec3 PastPos;
    bool IsEndDrag = false;
    bool IsEmptyTouch = false;
    float minXRange = 0, maxXRange = 0, minYRange = 0, maxYRange = 0;
    bb::Vec3 touchStart;
    bb::Vec3 deltaDrag;
    bb::Vec3 LastScreenPos;
    std::optional<BuilderData> curBuilderData;
    std::optional<BuilderPick> lastBuilderData;

    bool IsRopping() const { return static_cast<bool>(roppingBegin); }
    const std::optional<BuilderData>& CurBuilderData() const { return curBuilderData; }
    BuildingObject* LastBuilderData() const;
    void ChangeMode(ModeTouch mode);
    bb::Camera* Camera() const;
    // The camera position kept inside the bounds box for the camera's size and aspect.
    bb::Vec2 ClampCamera(float x, float y) const;

    // ---- Overridable steps (the battle map's variant replaces them) ----
    virtual void HandleTouchBegan(const bb::Touch&) {}
    virtual void HandleOneTouchEnded(const bb::Touch& touch);
    virtual void HandleTwoTouchMoved();
    virtual void SpamAllItem(bb::Vec3 worldPosition, const DataSpawn& data);
    virtual bb::GameObject* SpawnUnit(const DataSpawn& data, bb::Vec3 worldPos, bool isMod, bool isCustomizes);
    virtual void HandleDoubleClick(bb::Rigidbody2D* body, const bb::RaycastHit2D& hit);

    // ---- The control popups and the hooks of the features built later ----
    // The figure popup opens for the figure, or, already open for it, refreshes its part sliders.
    virtual void OpenUnitPopup(ActivityUnit& unit);
    // The object and item popups open unless they are already open for that object.
    virtual void OpenObjectPopup(bb::Rigidbody2D& body);
    virtual void OpenItemPopup(bb::Rigidbody2D& body);
    // A rope stroke from one body to another, power placement and builder block drags.
    virtual void CreateRope(bb::Rigidbody2D& begin, bb::Rigidbody2D& end, bb::Vec2 hitBegin, bb::Vec2 hitEnd);
    virtual void PlacePower(bb::Vec2 at);
    // Builder mode's touch on a block: selects it (or its group) for a drag without physics.
    virtual void OnBuildSomething(bb::Rigidbody2D& body, const bb::RaycastHit2D& hit);

    // ---- Engine hooks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

protected:
    // The bounds box edges from its centre and size; no drag pending.
    void InitCameraBounds();
    // The small effect where something is spawned, back in its pool when it has played.
    void PlayTouchEffect(bb::Vec3 at) const;

private:
    bb::Vec3 WorldAt(bb::Vec2 screen) const;
    void OnSelectedSomething(bb::Rigidbody2D* body, const bb::RaycastHit2D& hit);
    void ReleaseDrag();
    void ControlInTimeScaleZero();
    void FinishBuilderDrag();
    void MoveBuilderDrag();
    void Highlight(bb::SpriteRenderer* sprite);
    void UnHighlight();
    void ZoomBy(float sizeChange);
    void BeginRopeStroke(bb::Rigidbody2D& body, bb::Vec2 hit);
    void EndRopeStroke(bb::Vec2 release);
};

}  // namespace game
