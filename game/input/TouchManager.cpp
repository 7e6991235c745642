/*
 * Turns presses, touches and the wheel into camera moves, spawned things, dragged bodies, ropes
 * and builder moves. Update decides on the press what was hit: a body goes to OnSelectedSomething
 * or OnBuildSomething, while empty world raises IsEmptyTouch and leaves the finger to pan, zoom or
 * spawn. The release ends a rope stroke and raises IsEndDrag; FixedUpdate, or
 * ControlInTimeScaleZero at time scale 0, then ends the drag. The drag in progress lives in
 * curTarget together with curDrag (joint) or curBuilderData (block), so these are set and cleared
 * together.
 */
#include "game/input/TouchManager.h"

#include <cmath>
#include <limits>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/ApplyDataSetupMod.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/items/ActivityItem.h"
#include "game/items/ActivityObject.h"
#include "game/items/ItemController.h"
#include "game/machines/BuildingObject.h"
#include "game/machines/BuildingRegistry.h"
#include "game/machines/GroupController.h"
#include "game/machines/MachineController.h"
#include "game/machines/PopupActivityMachine.h"
#include "game/machines/RopeScript.h"
#include "game/machines/SolidsLinkVer2.h"
#include "game/util/PhysicsHelpers.h"
#include "game/resources/GameResources.h"
#include "game/pools/PoolExtension.h"
#include "game/save/GameManager.h"
#include "game/screens/GUIManager.h"
#include "game/popups/PopupActivityItem.h"
#include "game/popups/PopupActivityObject.h"
#include "game/popups/PopupActivityUnit.h"
#include "game/popups/PopupBuilderActivity.h"
#include "game/screens/PopupMessage.h"
#include "game/vehicles/ActivityDriving.h"
#include "game/vehicles/PopupAvtivityDriving.h"
#include "game/screens/ScreenMain.h"
#include "game/world/BattleManager.h"

namespace game {

namespace {
bb::Ref<TouchManager>& TheInstance() {
    static bb::Ref<TouchManager> instance;
    return instance;
}

// The nearest component of that type on the object or above it.
template <class T>
T* FindUp(bb::GameObject* go) {
    // The walk starts at the object itself, so its own component wins over a parent's. A null
    // object skips the loop and gives null.
    for (bb::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

// The machine on the top-most parent below any block group.
MachineController* MachineOf(bb::GameObject* go) {
    if (!go) return nullptr;
    // For group > machine > wheel, a touch on the wheel climbs to the machine and stops there.
    // Without the tag test the climb would end on the group instead of the machine. Null comes
    // back when the top object has no MachineController.
    bb::Transform* top = &go->transform();
    while (top->parent() && !top->parent()->gameObject()->CompareTag(BattleManager::kGroupBuilderTag)) top = top->parent();
    return top->gameObject()->GetComponent<MachineController>();
}

// The object's own picture comes before any child's. The result may be null, which Highlight
// accepts.
bb::SpriteRenderer* PictureOf(bb::GameObject* go) {
    if (!go) return nullptr;
    if (auto* sprite = go->GetComponent<bb::SpriteRenderer>()) return sprite;
    return go->GetComponentInChildren<bb::SpriteRenderer>();
}

// The tapped point's nearest touchable body: colliders of the drag layers within the touch radius
// that belong to a moving body; of several, the one whose nearest point is closest (first wins ties).
bb::RaycastHit2D TouchedBody(bb::Vec2 point, int layers) {
    // When nothing qualifies, this empty hit is returned and Update takes the press as one on
    // empty world.
    bb::RaycastHit2D best;
    float bestDistance = std::numeric_limits<float>::max();
    for (bb::Collider2D* collider : bb::Physics2D::OverlapCircleAll(point, TouchManager::kTouchRadius, layers)) {
        bb::Rigidbody2D* body = collider ? collider->attachedRigidbody() : nullptr;
        // Static bodies and triggers do not count as touched, so a press on fixed ground or inside
        // a trigger zone still pans the camera or spawns the selection.
        if (!body || body->bodyType() == bb::RigidbodyType2D::Static || collider->isTrigger()) continue;
        const bb::Vec2 contact = bb::Physics2D::ClosestPoint(point, *collider);
        const float d = bb::Vec2::Distance(contact, point);
        if (d < bestDistance) {
            bestDistance = d;
            best.collider = collider;
            best.rigidbody = body;
            best.transform = &collider->transform();
            best.point = contact;
            best.distance = d;
        }
    }
    return best;
}
}  // namespace

TouchManager* TouchManager::Instance() {
    return TheInstance().Get();
}

void TouchManager::Reflect(bb::TypeBuilder<TouchManager>& t) {
    t.Base<bb::Component>()
        .Field("particleTouchFxOriginal", &TouchManager::particleTouchFxOriginal)
        .Field("layerDrag", &TouchManager::layerDrag)
        .Field("camBattle", &TouchManager::camBattle)
        .Field("LockSizeCam", &TouchManager::LockSizeCam)
        .Field("LockRangeCam", &TouchManager::LockRangeCam)
        .Field("PivotRangeCam", &TouchManager::PivotRangeCam)
        .Field("VanTocZoomCam", &TouchManager::VanTocZoomCam)
        .Field("VanTocZoomWheel", &TouchManager::VanTocZoomWheel);
}

void TouchManager::Awake() {
    TheInstance() = this;
}

void TouchManager::OnDestroy() {
    // Cleared only while it still points here: if another manager has already run Awake, its
    // registration must survive the end of this one.
    if (TheInstance() == this) TheInstance().Reset();
}

// With the default pivot (0, 8) and range (60, 30) the box runs from -30 to 30 in x and from -7 to
// 23 in y. The edges are computed only here, so a later change of LockRangeCam or PivotRangeCam
// needs another call.
void TouchManager::InitCameraBounds() {
    minXRange = PivotRangeCam.x - LockRangeCam.x / 2;
    maxXRange = PivotRangeCam.x + LockRangeCam.x / 2;
    minYRange = PivotRangeCam.y - LockRangeCam.y / 2;
    maxYRange = PivotRangeCam.y + LockRangeCam.y / 2;
    IsEndDrag = false;
    PastPos = {};
}

void TouchManager::Start() {
    InitCameraBounds();
    // A sandbox map begins at the screen's alternating zoom, with the first-run props.
    if (ScreenMain* screen = ScreenMain::Instance()) {
        screen->ZoomCamBattle();
        screen->OpenTutorialBegin();
        screen->UpdateTotalChar();
    }
}

// The scene's camera comes first, then the BattleManager's, and the main camera only when there is
// no BattleManager. The result can be null, so callers check it.
bb::Camera* TouchManager::Camera() const {
    if (bb::Camera* cam = camBattle.Get()) return cam;
    if (BattleManager* registry = BattleManager::Instance()) return registry->Camera();
    return bb::Camera::main();
}

// The depth is dropped, so every point lies in the z = 0 plane of the game. Without a camera the
// origin is returned.
bb::Vec3 TouchManager::WorldAt(bb::Vec2 screen) const {
    bb::Camera* cam = Camera();
    if (!cam) return {};
    bb::Vec3 w = cam->ScreenToWorldPoint(bb::Vec3{screen, 0});
    return {w.x, w.y, 0};
}

// Size 5 and aspect 2 give a margin of 7 in x and 5 in y, so in the default box the camera stays
// within -23 to 23 and -2 to 18. The box must be larger than twice the margin on both axes, or the
// two limits cross; at the largest default size, 12, y still has 5 to 11.
bb::Vec2 TouchManager::ClampCamera(float x, float y) const {
    bb::Camera* cam = Camera();
    if (!cam) return {x, y};
    const float s = cam->orthographicSize;
    const float a = cam->aspect();
    // The horizontal margin is the size plus the aspect (not their product), as the maps are laid out.
    if (x < minXRange + (s + a))
        x = minXRange + (s + a);
    else if (x > maxXRange - (s + a))
        x = maxXRange - (s + a);
    if (y < minYRange + s)
        y = minYRange + s;
    else if (y > maxYRange - s)
        y = maxYRange - s;
    return {x, y};
}

void TouchManager::ChangeMode(ModeTouch mode) {
    UnHighlight();
    modeTouch = mode;
    // Builder mode remembers its last block after the drag has ended, for LastBuilderData to hand
    // out; going back to Normal forgets it.
    if (mode == ModeTouch::Normal) lastBuilderData.reset();
}

BuildingObject* TouchManager::LastBuilderData() const {
    return lastBuilderData ? lastBuilderData->BuildingObject.Get() : nullptr;
}

// Just one sprite is remembered, so UnHighlight has to run before the next Highlight, or the
// earlier sprite would keep the highlight colour.
void TouchManager::Highlight(bb::SpriteRenderer* sprite) {
    if (!sprite) return;
    sprite->color = kHighlight;
    LastSpriteTarget = sprite;
}

void TouchManager::UnHighlight() {
    if (bb::SpriteRenderer* sprite = LastSpriteTarget.Get()) sprite->color = bb::Color{1, 1, 1, 1};
    LastSpriteTarget.Reset();
}

// A positive change widens the view. The size is held within LockSizeCam, so 11.8 plus 0.5 ends at
// 12. The position is not clamped here although its margins depend on the size: the wheel branch
// of Update does that at once, and after a pinch the clamp at the start of the next Update does.
void TouchManager::ZoomBy(float sizeChange) {
    bb::Camera* cam = Camera();
    if (!cam) return;
    float size = cam->orthographicSize + sizeChange;
    if (size < LockSizeCam.x) size = LockSizeCam.x;
    if (size > LockSizeCam.y) size = LockSizeCam.y;
    cam->orthographicSize = size;
}

// ---- Every frame ----

void TouchManager::Update() {
    bb::Input* input = bb::Input::Current();
    bb::Camera* cam = Camera();
    if (!input || !cam) return;
    bb::Transform& camera = cam->transform();
    auto clampCamera = [&] {
        const bb::Vec3 p = camera.position();
        const bb::Vec2 c = ClampCamera(p.x, p.y);
        camera.SetPosition(bb::Vec3{c.x, c.y, p.z});
    };
    // Clamping before any input is read keeps the world points computed below in line with the
    // camera position actually used this frame.
    clampCamera();

    if (input->GetMouseButtonDown(0)) {
        curBuilderData.reset();
        // touchStart is the world point a pan keeps under the finger. LastScreenPos is set too, so
        // that a block picked in this frame first moves by zero and not by the way the pointer
        // came since the last frame.
        touchStart = LastScreenPos = WorldAt(input->mousePosition());
        // Paused (builder mode), things spawned or moved since the last step are found where they show.
        if (bb::Time::timeScale() == 0)
            if (bb::PhysicsWorld* physics = bb::PhysicsWorld::Current()) physics->SyncTransforms();
        // A press on the interface sets neither a target nor IsEmptyTouch, so it does not start a
        // pan, a spawn or a drag in the world behind it.
        if (GUIManager::IsPointerOverInterface()) {
            if (AudioManager* audio = AudioManager::Instance()) audio->Play(kClickSound);
        } else if (bb::RaycastHit2D hit = TouchedBody(touchStart.xy(), layerDrag)) {
            if (modeTouch == ModeTouch::Builder)
                OnBuildSomething(*hit.rigidbody, hit);
            else
                OnSelectedSomething(hit.rigidbody, hit);
            // The offset from the body's position to the touched point is kept, so the body does
            // not jump to centre itself under the finger. Touched at (2.3, 1) with the body at (2,
            // 1), the offset is (0.3, 0); a finger at (5, 1) then pulls the body towards (4.7, 1).
            if (bb::Rigidbody2D* held = curTarget.Get()) {
                const bb::Vec2 d = hit.point - held->position();
                deltaDrag = {d.x, d.y, 0};
            }
        } else {
            IsEmptyTouch = true;
        }
    }

    if (IsEmptyTouch) {
        const int count = input->touchCount();
        if (count == 1) {
            const bb::Touch& touch = input->GetTouch(0);
            if (touch.ended()) {
                HandleOneTouchEnded(touch);
            } else if (touch.phase == bb::TouchPhase::Moved) {
                const bb::Vec3 now = WorldAt(touch.position);
                const bb::Vec3 p = camera.position();
                // The camera moves against the finger until touchStart lies under it again, which
                // is why touchStart is not updated. With the camera at x = 0, touchStart at 2 and
                // the finger now over 3, the camera goes to -1 and the finger is back over 2.
                camera.SetPosition(bb::Vec3{p.x + touchStart.x - now.x, p.y + touchStart.y - now.y, p.z});
                clampCamera();
            } else if (touch.phase == bb::TouchPhase::Began) {
                HandleTouchBegan(touch);
            }
        } else if (count > 1) {
            HandleTwoTouchMoved();
        } else {
            // No finger is left, so the empty touch is over even when its ended phase was not
            // handled above.
            IsEmptyTouch = false;
        }
    }

    // The wheel zooms as a pinch does (away from the player: in), except over the interface,
    // where it scrolls the lists.
    if (const float wheel = input->mouseScrollDelta(); wheel != 0 && !GUIManager::IsPointerOverInterface()) {
        // One step of 1 at the default factor 0.5 takes the size from 5 to 4.5, which is a zoom
        // in.
        ZoomBy(-wheel * VanTocZoomWheel);
        clampCamera();
    }

    if (!IsEmptyTouch && IsRopping() && input->touchCount() == 1 &&
        input->GetTouch(0).phase == bb::TouchPhase::Moved)
        if (bb::LineRenderer* line = currentLineRenderer.Get())
            line->SetPosition(1, bb::Vec3{WorldAt(input->GetTouch(0).position).xy(), 0});

    if (input->GetMouseButtonUp(0)) {
        // The stroke ends before the drag is marked as finished. IsEndDrag is only a request:
        // curTarget and the joint stay until the step that owns the drag sees it.
        EndRopeStroke(WorldAt(input->mousePosition()).xy());
        if (curTarget) IsEndDrag = true;
    }

    // Called after the release check, so at time scale 0 a release is handled in the same frame.
    if (bb::Time::timeScale() == 0) ControlInTimeScaleZero();
}

void TouchManager::LateUpdate() {
    // Written after Update, so that MoveBuilderDrag compares the finger with where it was a frame
    // ago. Written before that call, each step would come out as zero.
    if (bb::Input* input = bb::Input::Current()) LastScreenPos = WorldAt(input->mousePosition());
}

void TouchManager::HandleOneTouchEnded(const bb::Touch& touch) {
    ScreenMain* screen = ScreenMain::Instance();
    if (screen && screen->CurrentDataSpawn()) {
        const bb::Vec2 moved = touch.position - touch.startPosition();
        // Only a finger that ends where it began spawns something. Any real movement on screen was
        // a pan and leaves the world as it is.
        if (std::abs(moved.x) < 0.00001f && std::abs(moved.y) < 0.00001f) {
            // Copied because SpamAllItem takes the selection by reference and calls into the
            // screen that owns it.
            const DataSpawn data = *screen->CurrentDataSpawn();
            SpamAllItem(WorldAt(touch.position), data);
        }
    }
    IsEmptyTouch = false;
}

void TouchManager::HandleTwoTouchMoved() {
    bb::Input* input = bb::Input::Current();
    if (!input || input->touchCount() < 2) return;
    const bb::Touch& a = input->GetTouch(0);
    const bb::Touch& b = input->GetTouch(1);
    // Each finger's position minus its last movement gives the spread of the frame before. Growing
    // from 200 to 250, the change is (200 - 250) * 0.01 = -0.5, so spreading the fingers zooms in.
    const float previous = bb::Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float current = bb::Vec2::Distance(a.position, b.position);
    ZoomBy((previous - current) * VanTocZoomCam);
}

// ---- Spawning ----

void TouchManager::PlayTouchEffect(bb::Vec3 at) const {
    if (!particleTouchFxOriginal) return;
    bb::GameObject* fx = Spawn(particleTouchFxOriginal, at);
    if (!fx) return;
    if (auto* particles = fx->GetComponentInChildren<bb::ParticleSystem>()) particles->Play();
    DespawnDelay(fx, 1.5f);
}

// The sound, HideView and the touch effect come before the figure limit is checked, so a refused
// figure still gets them. The effect shows at the tapped point, even for figures that appear
// higher up.
void TouchManager::SpamAllItem(bb::Vec3 worldPosition, const DataSpawn& data) {
    PlaySoundPath(kDropSound);
    ScreenMain* screen = ScreenMain::Instance();
    if (screen) screen->HideView();
    PlayTouchEffect(worldPosition);
    BattleManager* registry = BattleManager::Instance();
    GUIManager* gui = GUIManager::Instance();
    const bb::Template* tmpl = gui ? gui->GetResourceObj(data.CodeName, TypeResourceObj::ITEM) : nullptr;
    auto limitReached = [&] {
        // A count equal to the limit is already full: with a limit of 10, the eleventh figure is
        // refused with a message. Only the two figure cases below ask this.
        if (registry && registry->CurLimitUnit >= registry->limitUnit) {
            PopupMessage::Create(ScreenMain::kLimitedUnit, bb::Color{1, 0, 0, 1}, 3);
            return true;
        }
        return false;
    };
    // Figures fall in from a fixed height whatever height was tapped: a tap at (3, -2) drops one
    // at (3, 5). Other things appear at the tapped point.
    const bb::Vec3 drop{worldPosition.x, kFigureDropHeight, worldPosition.z};
    switch (data.Type) {
        case TabType::NONE:
            if (limitReached()) return;
            SpawnUnit(data, drop, screen && screen->IsModUnitName(data.CodeName), false);
            break;
        case TabType::UNIT: {
            if (limitReached()) return;
            GameManager* gm = GameManager::Instance();
            // The figure counts as customised only while its id is still found in the player's
            // data. Otherwise SpawnUnit initialises it from its CodeName as a plain figure.
            const bool customized = gm && !data.IdCustomizes.empty() &&
                                    gm->gamerData().AllCustomizes.Find(data.IdCustomizes) != nullptr;
            SpawnUnit(data, drop, !data.IdMod.empty(), customized);
            if (screen) screen->UpdateTotalChar();
            break;
        }
        case TabType::DRIVING:
            if (registry) registry->SpamDriving(data.CodeName, worldPosition);
            break;
        case TabType::MATERIAL:
        case TabType::MACHINE:
        case TabType::HOUSE:
        case TabType::TOY:
            if (tmpl)
                if (bb::GameObject* go = bb::Instantiate(*tmpl)) {
                    go->transform().SetPosition(worldPosition);
                    // In the history, so undo and clear reach it like any other spawn.
                    if (registry) registry->AddCacheSpawn(go);
                }
            break;
        case TabType::ROPE:
            break;  // ropes are drawn from body to body
        case TabType::POWER:
            PlacePower(worldPosition.xy());
            break;
        default:
            if (registry) registry->SpamItem(data.CodeName, worldPosition);
            break;
    }
}

// Takes a figure from the BattleManager, tells it its mod, initialises it and then flips it if the
// screen is set to the left. Null comes back when there is no BattleManager or the spawn gave no
// figure, so callers must not count on a result.
bb::GameObject* TouchManager::SpawnUnit(const DataSpawn& data, bb::Vec3 worldPos, bool isMod, bool isCustomizes) {
    BattleManager* registry = BattleManager::Instance();
    if (!registry) return nullptr;
    DataPool<Unit> spawned = registry->SpamUnit(data.CodeName, worldPos, isMod, isCustomizes);
    Unit* unit = spawned.MainScript.Get();
    if (!spawned || !unit) return nullptr;
    // A mod figure is told its mod before it initialises: its applier dresses it at the init event.
    if (isMod)
        if (auto* applier = unit->GetComponent<ApplyDataSetupMod>()) applier->SetMod(data.IdMod);
    unit->InitAwake(isCustomizes ? data.IdCustomizes : data.CodeName);
    if (ScreenMain* screen = ScreenMain::Instance(); screen && screen->IsLeft) unit->FirstFlip();
    return spawned.Go.Get();
}

// ---- Selection and drag ----

void TouchManager::OnSelectedSomething(bb::Rigidbody2D* body, const bb::RaycastHit2D& hit) {
    if (!body) return;
    bb::GameObject* go = body->gameObject();
    // This tag is used up by the touch: it returns before any drag state is set, so the despawned
    // object does not become the held body.
    if (go->CompareTag("WheelChest")) {
        Despawn(go);
        return;
    }
    IsEndDrag = false;
    LastTarget = body;
    curTarget = body;
    if (BattleManager* registry = BattleManager::Instance()) registry->lastTouched = go;
    DragData drag;
    ActivityItem* activity = FindUp<ActivityItem>(go);
    // An item that already has an aim joint is pulled by that one. With isDestroy false,
    // ReleaseDrag leaves the joint in place for the item.
    if (bb::TargetJoint2D* aim = activity ? activity->aimJoint.Get() : nullptr) {
        drag.targetJoint = aim;
        drag.isDestroy = false;
    } else {
        bb::TargetJoint2D* joint = go->AddComponent<bb::TargetJoint2D>();
        joint->SetAnchor({0, 0});
        joint->SetAutoConfigureTarget(false);
        joint->SetMaxForce(kDragMaxForce);
        // The joint starts aimed at the body's own position, so holding still does not pull it
        // anywhere. FixedUpdate moves the aim later, with deltaDrag taken off to match the anchor
        // at (0, 0).
        joint->SetTarget(body->position());
        drag.targetJoint = joint;
        drag.isDestroy = true;
    }
    // Stored before HandleDoubleClick, which adds the figure to curDrag or, with a power tool,
    // takes the joint away again.
    curDrag = drag;
    HandleDoubleClick(body, hit);
}

// Runs once for each selecting touch; no clicks are counted. The rope and power tools take the
// touch first and leave highlight, popups and selection alone. Otherwise it highlights what was
// touched, opens its popup unless the screen is hidden, and drops the catalogue selection for
// everything but unrecognised bodies.
void TouchManager::HandleDoubleClick(bb::Rigidbody2D* body, const bb::RaycastHit2D& hit) {
    ScreenMain* screen = ScreenMain::Instance();
    if (screen && screen->IsRopeData()) {
        BeginRopeStroke(*body, hit.point);
        return;
    }
    if (screen && screen->IsPowerData()) {
        PlacePower(hit.point);
        // With a power tool FixedUpdate returns before it can reach ReleaseDrag, so the joint is
        // removed here. The item's aimJoint is reset along with it, so that it does not keep
        // pointing at a destroyed joint.
        if (curDrag) {
            if (bb::TargetJoint2D* joint = curDrag->targetJoint.Get()) bb::Destroy(joint);
            if (ActivityItem* item = FindUp<ActivityItem>(body->gameObject())) item->aimJoint.Reset();
        }
        return;
    }
    UnHighlight();
    bb::GameObject* go = body->gameObject();
    BattleManager* registry = BattleManager::Instance();
    ActivityUnit* unit = FindUp<ActivityUnit>(go);
    BodyParts* part = registry ? registry->SearchBodyParts(std::to_string(go->GetInstanceID()), true) : nullptr;
    const bool hidden = screen && screen->isHiden;
    if (unit && part) {
        // A broken part gets no highlight, popup or OnDrag, yet the catalogue selection is still
        // dropped below. A figure's body that is not found as a part goes to the other branch and
        // is tried as a vehicle, object, item or machine.
        if (!part->isBrokenBodyPart) {
            unit->OnDrag(true);
            // ReleaseDrag finds the figure through this reference and sends the OnDrag(false) that
            // pairs with the OnDrag(true) above.
            if (curDrag) curDrag->activityUnit = unit;
            LastBodyPartsTarget = body;
            Highlight(PictureOf(part->gameObject()));
            if (!hidden) OpenUnitPopup(*unit);
        }
    } else {
        if (screen) screen->ClearSelection();
        if (ActivityDriving* vehicle = FindUp<ActivityDriving>(go)) {
            Highlight(PictureOf(go));
            if (!hidden) PopupAvtivityDriving::Create(*vehicle);
        } else if (ActivityObject* object = go->GetComponent<ActivityObject>()) {
            Highlight(object->Visual.Get());
            if (!hidden) OpenObjectPopup(*body);
        } else if (ActivityItem* item = FindUp<ActivityItem>(go)) {
            Highlight(PictureOf(item->gameObject()));
            if (!hidden) OpenItemPopup(*body);
        } else if (MachineController* machine = MachineOf(go)) {
            Highlight(PictureOf(go));
            PopupActivityMachine* open = PopupActivityMachine::Instance();
            if (!hidden && !(open && open->target.Get() == machine)) PopupActivityMachine::Create(*machine);
        } else {
            Highlight(PictureOf(go));
            return;  // any other body: the catalogue selection stays
        }
        if (screen) screen->CloseListSelected();
    }
    if (screen) {
        // With no selection left, the next tap on empty world spawns nothing until something is
        // chosen again.
        screen->SetDataSpawn(std::nullopt);
        screen->UpdateStateButtonUtility(false);
    }
}

void TouchManager::OpenUnitPopup(ActivityUnit& unit) {
    if (PopupActivityUnit* open = PopupActivityUnit::Instance.Get(); open && open->Target() == &unit) {
        open->SetValueSliderReSize();
        open->UpdateWeght(open->WeightShown());
        return;
    }
    PopupActivityUnit::Create(&unit);
}

void TouchManager::OpenObjectPopup(bb::Rigidbody2D& body) {
    ActivityObject* object = body.gameObject()->GetComponent<ActivityObject>();
    if (!object) return;
    if (PopupActivityObject* open = PopupActivityObject::Instance.Get(); open && open->Target() == object) return;
    PopupActivityObject::Create(object);
}

void TouchManager::OpenItemPopup(bb::Rigidbody2D& body) {
    ActivityItem* item = FindUp<ActivityItem>(body.gameObject());
    if (!item) return;
    if (PopupActivityItem* open = PopupActivityItem::Instance.Get(); open && open->Target() == item) return;
    PopupActivityItem::Create(item);
}

// Ends a drag whatever state it is in: only a joint made for the drag is destroyed, and a dragged
// figure is told it was let go. It has to read curDrag before resetting it, since the joint and
// the figure are known only from there.
void TouchManager::ReleaseDrag() {
    curTarget.Reset();
    if (curDrag) {
        if (curDrag->isDestroy)
            if (bb::TargetJoint2D* joint = curDrag->targetJoint.Get()) bb::Destroy(joint);
        if (ActivityUnit* unit = curDrag->activityUnit.Get()) unit->OnDrag(false);
    }
    curDrag.reset();
    curBuilderData.reset();
    IsEndDrag = false;
}

void TouchManager::FixedUpdate() {
    ScreenMain* screen = ScreenMain::Instance();
    if (screen && (screen->IsRopeData() || screen->IsPowerData())) return;
    // The release comes before the button test, because by now the button is usually up and the
    // drag would otherwise stay in place.
    if (IsEndDrag && curTarget) {
        ReleaseDrag();
        return;
    }
    bb::Input* input = bb::Input::Current();
    bb::TargetJoint2D* joint = curDrag ? curDrag->targetJoint.Get() : nullptr;
    if (!input || !input->GetMouseButton(0) || !curTarget || !joint) return;
    if (input->touchCount() == 0) return;
    const bb::Vec3 w = WorldAt(input->GetTouch(0).position);
    if (modeTouch == ModeTouch::Builder) return;
    const bb::Vec3 target{w.x - deltaDrag.x, w.y - deltaDrag.y, 0};
    const bb::Vec3 d = target - PastPos;
    // The squared distance is compared, so moves shorter than 0.00001 units are skipped and a
    // still finger does not set the same target at each step.
    if (d.x * d.x + d.y * d.y >= 1e-10f) {
        joint->SetTarget(target.xy());
        PastPos = target;
    }
}

void TouchManager::ControlInTimeScaleZero() {
    ScreenMain* screen = ScreenMain::Instance();
    if (screen && (screen->IsRopeData() || screen->IsPowerData())) return;
    if (IsEndDrag && curTarget) {
        curTarget.Reset();
        // ReleaseDrag also clears curBuilderData, so in Normal mode the next line finds nothing.
        // In Builder mode it is skipped, and FinishBuilderDrag gets the block while it is still
        // known.
        if (modeTouch == ModeTouch::Normal) ReleaseDrag();
        if (curBuilderData) FinishBuilderDrag();
        IsEndDrag = false;
        return;
    }
    bb::Input* input = bb::Input::Current();
    if (input && input->GetMouseButton(0) && curTarget && curBuilderData) MoveBuilderDrag();
}

// ---- Builder mode ----

void TouchManager::OnBuildSomething(bb::Rigidbody2D& body, const bb::RaycastHit2D&) {
    // Picked up while something still slides into place: the slide ends first (it may regroup).
    if (BuildingRegistry* registry = BuildingRegistry::Instance()) registry->FinishAligning();
    bb::GameObject* go = body.gameObject();
    bb::Transform* top = &go->transform();
    while (top->parent()) top = top->parent();
    BuilderData data;
    data.Target = top;
    BuildingObject* block = nullptr;
    if (top->gameObject()->CompareTag(BattleManager::kGroupBuilderTag)) {
        // A group moves as a whole; the picked block is the touched one's root below the group.
        data.group = top->gameObject()->GetComponent<GroupController>();
        // Climbs to the child directly below the group. For group > block > wheel, touching the
        // wheel picks the block, while Target stays the group so that all of it moves.
        bb::Transform* below = &go->transform();
        while (below->parent() && below->parent() != top) below = below->parent();
        block = below->gameObject()->GetComponentInChildren<BuildingObject>();
    } else {
        block = top->gameObject()->GetComponentInChildren<BuildingObject>();
        // Set for a free block only. For a group it stays empty, which is how MoveBuilderDrag and
        // FinishBuilderDrag know to notify the group instead.
        data.buildingObject = block;
    }
    // Only blocks are built with: anything else stays where it is.
    if (!block) return;
    IsEndDrag = false;
    LastTarget = &body;
    curTarget = &body;
    if (BattleManager* registry = BattleManager::Instance()) registry->lastTouched = go;
    UnHighlight();
    Highlight(block->visualTarget.Get());
    lastBuilderData = BuilderPick{block};
    curBuilderData = data;
    PopupBuilderActivity::Create();
}

// Moves the target by the finger's step since the last frame, which keeps the grip without a
// stored offset: a finger going from x = 2 to 2.4 takes a block from 1 to 1.4. curBuilderData must
// be set, as the caller checks.
void TouchManager::MoveBuilderDrag() {
    bb::Input* input = bb::Input::Current();
    bb::Transform* target = curBuilderData->Target.Get();
    if (!input || input->touchCount() == 0 || !target) return;
    const bb::Vec3 w = WorldAt(input->GetTouch(0).position);
    const bb::Vec3 d{w.x - LastScreenPos.x, w.y - LastScreenPos.y, 0};
    const bb::Vec3 moved = target->position() + d;
    if (moved.x != PastPos.x || moved.y != PastPos.y || moved.z != PastPos.z) {
        target->SetPosition(moved);
        PastPos = moved;
        SyncBodiesUnder(*target);
    }
    // OnSelection runs in each frame the target is held, moved or not; OnSelected follows once on
    // release, from FinishBuilderDrag.
    if (BuildingObject* block = curBuilderData->buildingObject.Get())
        block->OnSelection();
    else if (GroupController* group = curBuilderData->group.Get())
        group->OnSelection();
}

void TouchManager::FinishBuilderDrag() {
    if (BuildingObject* block = curBuilderData->buildingObject.Get())
        block->OnSelected();
    else if (GroupController* group = curBuilderData->group.Get())
        group->OnSelected();
    curBuilderData.reset();
}

// ---- Rope strokes and power ----

void TouchManager::BeginRopeStroke(bb::Rigidbody2D& body, bb::Vec2 hit) {
    roppingBegin = &body;
    hitRopping = hit;
    // A preview left from an earlier stroke is destroyed first, since only one line is remembered
    // and the old one could not be reached afterwards.
    if (bb::GameObject* old = currentLineRenderer ? currentLineRenderer->gameObject() : nullptr) bb::Destroy(old);
    bb::GameObject* preview = bb::GameObject::Create("RopePreview", &transform());
    auto* line = preview->AddComponent<bb::LineRenderer>();
    line->useWorldSpace = true;
    line->SetWidth(0.06f);
    line->SetColor(bb::Color{1, 0.92f, 0.4f, 0.9f});
    line->sortingLayerName = "Effect";
    const bb::Vec3 at{body.position(), 0};
    // Both ends start on the body's position, so the line has no length until the finger moves and
    // Update shifts end 1. The touched point is kept in hitRopping for the rope itself.
    line->SetPositions({at, at});
    currentLineRenderer = line;
}

// The stroke ends: a rope to the body under the release point, unless that is the starting
// body, lies outside the drag layers or there is none. The preview always goes.
void TouchManager::EndRopeStroke(bb::Vec2 release) {
    bb::Rigidbody2D* begin = roppingBegin.Get();
    ScreenMain* screen = ScreenMain::Instance();
    // If the rope tool was put away during the stroke, no rope is made, but the clean-up below
    // still runs.
    if (begin && screen && screen->IsRopeData()) {
        bb::Rigidbody2D* best = nullptr;
        bb::Vec2 bestPoint;
        Nearness bestNearness;
        // All layers are searched because the drag layer is tested on the body's object, not on
        // the collider's. Unlike in TouchedBody, static bodies are accepted, so a rope can be tied
        // to something fixed.
        for (bb::Collider2D* c : bb::Physics2D::OverlapCircleAll(release, kRopeEndRadius, ~0)) {
            bb::Rigidbody2D* body = c->attachedRigidbody();
            if (!body || body->gameObject() == begin->gameObject()) continue;
            if (!bb::Physics2D::Contains(layerDrag, body->gameObject()->layer)) continue;
            // Where body parts overlap, the one the finger lies deepest in.
            const Nearness n = NearnessOf(release, *c);
            if (!best || n < bestNearness) {
                bestNearness = n;
                best = body;
                bestPoint = bb::Physics2D::ClosestPoint(release, *c);
            }
        }
        if (best) CreateRope(*begin, *best, hitRopping, bestPoint);
    }
    if (bb::LineRenderer* line = currentLineRenderer.Get()) bb::Destroy(line->gameObject());
    currentLineRenderer.Reset();
    roppingBegin.Reset();
}

void TouchManager::CreateRope(bb::Rigidbody2D& begin, bb::Rigidbody2D& end, bb::Vec2 hitBegin, bb::Vec2 hitEnd) {
    ScreenMain* screen = ScreenMain::Instance();
    GameResources* resources = GameResources::Current();
    const std::optional<DataSpawn> data = screen ? screen->CurrentDataSpawn() : std::nullopt;
    if (!data || !resources) return;
    const bb::Template* tmpl = resources->GetResourceObj(data->CodeName, TypeResourceObj::ITEM);
    if (!tmpl) return;
    BattleManager* registry = BattleManager::Instance();
    bb::GameObject* made = bb::Instantiate(*tmpl, registry ? &registry->transform() : nullptr);
    if (!made) return;
    if (RopeScript* rope = made->GetComponent<RopeScript>()) {
        // The length handed to the rope is measured between the two bodies' positions, not between
        // the touched points: bodies at (0, 0) and (3, 4) give 5.
        const bb::Vec2 a = begin.position(), b = end.position();
        rope->Init(begin, end, hitBegin, hitEnd, std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)));
    } else if (SolidsLinkVer2* rod = made->GetComponent<SolidsLinkVer2>()) {
        // A rod is laid along the stroke: its ends start on the two touched points.
        if (bb::Rigidbody2D* a = rod->HolderA.Get()) {
            // Transform and body are both set, so that they agree on the new place before physics
            // runs again. The same holds for the other end.
            a->transform().SetPosition(bb::Vec3{hitBegin, 0});
            a->SetPosition(hitBegin);
        }
        if (bb::Rigidbody2D* b = rod->HolderB.Get()) {
            b->transform().SetPosition(bb::Vec3{hitEnd, 0});
            b->SetPosition(hitEnd);
        }
    }
}

// Reached from a tap on empty world and from a touch on a body. It reads the current selection
// itself, so it does nothing once the selection is gone or has no template.
void TouchManager::PlacePower(bb::Vec2 at) {
    ScreenMain* screen = ScreenMain::Instance();
    GameResources* resources = GameResources::Current();
    const std::optional<DataSpawn> data = screen ? screen->CurrentDataSpawn() : std::nullopt;
    if (!data || !resources) return;
    const bb::Template* tmpl = resources->GetResourceObj(data->CodeName, TypeResourceObj::ITEM);
    if (!tmpl) return;
    BattleManager* registry = BattleManager::Instance();
    if (bb::GameObject* made = bb::Instantiate(*tmpl, registry ? &registry->transform() : nullptr))
        made->transform().SetPosition(bb::Vec3{at, 0});
}

}  // namespace game
