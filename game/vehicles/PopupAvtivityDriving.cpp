/*
 * Links the popup's buttons and sliders to one vehicle. Create clears the other object popups,
 * builds the single instance and has Init place the panel and show the vehicle's state. Clicks
 * then go to the ActivityDriving or, for moves and the one-off action, straight to its controller.
 * ShowEngine and ShowFreeze colour their buttons from the controller and the body, not from a copy
 * kept here. The vehicle is held by a reference that is checked at each use, since it may go away
 * while the popup is open.
 */
#include "game/vehicles/PopupAvtivityDriving.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/screens/PopupManager.h"
#include "game/screens/SandboxWorld.h"
#include "game/screens/ScreenMain.h"
#include "game/vehicles/ActivityDriving.h"
#include "game/vehicles/DrivingController.h"
#include "game/vehicles/VehicleRegistry.h"

namespace game {

void PopupAvtivityDriving::Reflect(bb::TypeBuilder<PopupAvtivityDriving>& t) {
    t.Base<PopupBase>()
        .Field("Header", &PopupAvtivityDriving::Header)
        .Field("sliderWeght", &PopupAvtivityDriving::sliderWeght)
        .Field("buttonFreeze", &PopupAvtivityDriving::buttonFreeze)
        .Field("buttonActive", &PopupAvtivityDriving::buttonActive)
        .Field("OnColorAutoAtk", &PopupAvtivityDriving::OnColorAutoAtk)
        .Field("OffColorAutoAtk", &PopupAvtivityDriving::OffColorAutoAtk)
        .Field("Resize", &PopupAvtivityDriving::Resize)
        .Field("sliderX", &PopupAvtivityDriving::sliderX)
        .Field("sliderY", &PopupAvtivityDriving::sliderY)
        .Field("ActionGroup", &PopupAvtivityDriving::ActionGroup)
        .Field("RectSize", &PopupAvtivityDriving::RectSize)
        .Field("PivotBase", &PopupAvtivityDriving::PivotBase)
        .Method("ClickActiveDriving", &PopupAvtivityDriving::ClickActiveDriving)
        .Method("ClickControllMove", static_cast<void (PopupAvtivityDriving::*)(DataFloatEvent)>(
                                         &PopupAvtivityDriving::ClickControllMove))
        .Method("ClickActive", &PopupAvtivityDriving::ClickActive)
        .Method("ClickForceActive", &PopupAvtivityDriving::ClickForceActive)
        .Method("ClickFreeze", &PopupAvtivityDriving::ClickFreeze)
        .Method("ClickWeght", &PopupAvtivityDriving::ClickWeght)
        .Method("SetWeightless", &PopupAvtivityDriving::SetWeightless)
        .Method("ClickResize", &PopupAvtivityDriving::ClickResize)
        .Method("SetSizeX", &PopupAvtivityDriving::SetSizeX)
        .Method("SetSizeY", &PopupAvtivityDriving::SetSizeY)
        .Method("ClickFlip", &PopupAvtivityDriving::ClickFlip);
}

// The initialiser of a static local runs once, so calling this again does not add a second closer.
void PopupAvtivityDriving::RegisterCloser() {
    static const int id =
        PopupManager::AddPopupActivityCloser(PopupManager::kActivityVehicle, [] { Close(); });
    (void)id;
}

void PopupAvtivityDriving::Close() {
    DestroyInstance(instance);
}

PopupAvtivityDriving* PopupAvtivityDriving::Create(ActivityDriving& activityDriving) {
    // Clearing has to come before creation: the closers include this class's own Close, which
    // would destroy the popup just made.
    if (PopupManager* manager = PopupManager::Existing()) manager->ClearAllPopupActivity();
    if (ScreenMain* screen = ScreenMain::Instance()) screen->CloseListSelected();
    return CreateSingle<PopupAvtivityDriving>(instance, kPopupName,
                                              [&](PopupAvtivityDriving& p) { p.Init(activityDriving); });
}

void PopupAvtivityDriving::Init(ActivityDriving& activity) {
    activityDriving = &activity;
    ScreenMain* screen = ScreenMain::Instance();
    // Without a screen, an anchor or a PivotBase the panel keeps the place it already has.
    if (bb::Transform* pivot = screen ? screen->PivotActivityPopup.Get() : nullptr)
        if (bb::Transform* base = PivotBase.Get()) {
            bb::Canvas::ForceUpdateCanvases();  // the anchor's place is needed now, before this frame's layout
            base->SetPosition(pivot->position());
        }
    DrivingController* controller = activity.Controller();
    if (bb::Text* header = Header.Get()) header->SetText(controller ? controller->CodeName : "");
    // Read once at opening; a later change of IsActiveAvlid does not show until Init runs again.
    IsActionValued = activity.IsActiveAvlid;
    for (const bb::Ref<bb::GameObject>& ref : ActionGroup)
        if (bb::GameObject* go = ref.Get()) go->SetActive(IsActionValued);
    ShowEngine();
    ShowFreeze();
    HideSubPanels();
}

// Click handlers call this first, so the weight and size panels are not open together. Clearing
// isShowResize also stops LateUpdate from moving the size panel.
void PopupAvtivityDriving::HideSubPanels() {
    if (bb::GameObject* weight = sliderWeght.Get()) weight->SetActive(false);
    if (bb::GameObject* size = Resize.Get()) size->SetActive(false);
    isShowResize = false;
}

// A vehicle that is gone or has no controller shows the off colour, the same as an engine that is
// off.
void PopupAvtivityDriving::ShowEngine() {
    ActivityDriving* activity = activityDriving.Get();
    DrivingController* controller = activity ? activity->Controller() : nullptr;
    if (bb::UiImage* button = buttonActive.Get())
        button->color = controller && controller->IsActive ? OnColorAutoAtk : OffColorAutoAtk;
}

namespace {
// The same lookup as in ActivityDriving::SetWeightless, so the freeze button and the weight slider
// act on the same body. It gives null when there is no registry, nothing was touched or the
// touched object has no body.
bb::Rigidbody2D* LastTouchedBody() {
    VehicleRegistry* registry = VehicleRegistry::Instance();
    bb::GameObject* touched = registry ? registry->LastTouched() : nullptr;
    return touched ? touched->GetComponent<bb::Rigidbody2D>() : nullptr;
}
}  // namespace

void PopupAvtivityDriving::ShowFreeze() {
    bb::Rigidbody2D* body = LastTouchedBody();
    if (bb::UiImage* button = buttonFreeze.Get())
        button->color = body && body->IsAllFrozen() ? OnColorAutoAtk : OffColorAutoAtk;
}

void PopupAvtivityDriving::ClickActiveDriving() {
    HideSubPanels();
    if (ActivityDriving* activity = activityDriving.Get()) activity->ActiveDriving();
    ShowEngine();
}

// The value is passed on as it comes and the controller limits it: 0 stops the vehicle, and 5
// counts as 3 at the default limit. Unlike the other drive and action clicks, this one leaves the
// sub-panels as they are.
void PopupAvtivityDriving::ClickControllMove(DataFloatEvent direction) {
    ActivityDriving* activity = activityDriving.Get();
    if (DrivingController* controller = activity ? activity->Controller() : nullptr)
        controller->MoveHorizontal(direction.data);
}

// Shares its name with the handler above, which is why Reflect needs a cast to pick the
// DataFloatEvent one for binding.
void PopupAvtivityDriving::ClickControllMove(int direction) {
    ClickControllMove(DataFloatEvent{static_cast<float>(direction)});
}

void PopupAvtivityDriving::ClickActive() {
    HideSubPanels();
    if (ActivityDriving* activity = activityDriving.Get()) activity->SetActive();
    ShowEngine();
}

void PopupAvtivityDriving::ClickForceActive() {
    HideSubPanels();
    ActivityDriving* activity = activityDriving.Get();
    if (DrivingController* controller = activity ? activity->Controller() : nullptr)
        controller->GetForceActive();
}

void PopupAvtivityDriving::ClickFreeze() {
    HideSubPanels();
    bb::Rigidbody2D* body = LastTouchedBody();
    if (!body) return;
    // The toggle comes before ShowFreeze because the button's colour is read back from the body.
    ActivityDriving::FreezeCurItem(body);
    ShowFreeze();
}

void PopupAvtivityDriving::ClickWeght() {
    HideSubPanels();
    if (bb::GameObject* weight = sliderWeght.Get()) weight->SetActive(true);
}

// The weight panel closes as soon as a value arrives, so ClickWeght has to open it again for
// another one.
void PopupAvtivityDriving::SetWeightless(float ratio) {
    HideSubPanels();
    if (ActivityDriving* activity = activityDriving.Get()) activity->SetWeightless(ratio);
}

void PopupAvtivityDriving::ClickResize() {
    // Must run before the lines below, as it hides the size panel and clears the flag that they
    // set.
    HideSubPanels();
    ActivityDriving* activity = activityDriving.Get();
    if (!activity) return;
    const bb::Vec3 scale = activity->transform().localScale();
    // Set without notifying, so that filling the sliders does not come back as a resize through
    // SetSizeX or SetSizeY.
    if (bb::Slider* x = sliderX.Get()) x->SetValueWithoutNotify(scale.x);
    if (bb::Slider* y = sliderY.Get()) y->SetValueWithoutNotify(scale.y);
    if (bb::GameObject* size = Resize.Get()) size->SetActive(true);
    isShowResize = true;
    // A place this far away makes the distance test in LateUpdate pass even if the vehicle has not
    // moved since the panel was last placed.
    lastPosResize = bb::Vec3{1e9f, 1e9f, 0};  // placed at the next frame's end
}

void PopupAvtivityDriving::SetSizeX(float x) {
    if (ActivityDriving* activity = activityDriving.Get())
        activity->Resize(x, activity->transform().localScale().y);
}

void PopupAvtivityDriving::SetSizeY(float y) {
    if (ActivityDriving* activity = activityDriving.Get())
        activity->Resize(activity->transform().localScale().x, y);
}

void PopupAvtivityDriving::ClickFlip() {
    if (ActivityDriving* activity = activityDriving.Get()) activity->Flip();
}

// Follows the vehicle only while the size panel is shown; a missing vehicle or RectSize leaves
// everything as it is.
void PopupAvtivityDriving::LateUpdate() {
    ActivityDriving* activity = activityDriving.Get();
    bb::Transform* size = RectSize.Get();
    if (!isShowResize || !activity || !size) return;
    const bb::Vec3 at = activity->MainTarget()->position();
    // Measured from the last placement, not the last frame, so slow motion adds up: at 0.02 a
    // frame, 0.02 and 0.04 are skipped and 0.06 moves the panel.
    if (bb::Vec2::Distance(at.xy(), lastPosResize.xy()) <= 0.05f) return;
    lastPosResize = at;
    SandboxWorld* world = SandboxWorld::Instance();
    // The main camera is used only when there is no sandbox world. The vehicle's world position is
    // turned into a screen point because the panel is placed in screen space.
    bb::Camera* camera = world ? world->WorldCamera() : bb::Camera::main();
    if (camera) size->SetPosition(camera->WorldToScreenPoint(at));
}

}  // namespace game
