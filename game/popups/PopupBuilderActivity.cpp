/*
 * Edits the building block picked last in the sandbox world. No block is stored: every handler
 * asks Block() again, so a new pick redirects the open panel. Moves, turns and resizing act on the
 * block's root transform and end in Moved(), which brings the physics bodies along, while weight
 * goes to the block's own rigidbody. The arrows and the two sliders are sub-panels that replace
 * each other through HideSliders, and LateUpdate closes the panel when the block is gone.
 */
#include "game/popups/PopupBuilderActivity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/machines/BuildingObject.h"
#include "game/screens/PopupManager.h"
#include "game/screens/SandboxWorld.h"

namespace game {

// The strings are independent of the C++ names, so renaming a handler leaves its registered name
// unchanged.
void PopupBuilderActivity::Reflect(bb::TypeBuilder<PopupBuilderActivity>& t) {
    t.Base<PopupActivityBase>()
        .Field("sliderWeight", &PopupBuilderActivity::sliderWeight)
        .Field("sliderResize", &PopupBuilderActivity::sliderResize)
        .Field("valueWeight", &PopupBuilderActivity::valueWeight)
        .Field("valueResize", &PopupBuilderActivity::valueResize)
        .Field("positions", &PopupBuilderActivity::positions)
        .Field("Selected", &PopupBuilderActivity::Selected)
        .Field("UnSelected", &PopupBuilderActivity::UnSelected)
        .Field("StepMove", &PopupBuilderActivity::StepMove)
        .Field("StepRotate", &PopupBuilderActivity::StepRotate)
        .Field("WeightBnt", &PopupBuilderActivity::WeightBnt)
        .Field("ResizeBnt", &PopupBuilderActivity::ResizeBnt)
        .Method("OnClickPositions", &PopupBuilderActivity::OnClickPositions)
        .Method("ClickMoveUp", &PopupBuilderActivity::ClickMoveUp)
        .Method("ClickMoveRight", &PopupBuilderActivity::ClickMoveRight)
        .Method("ClickRotate", &PopupBuilderActivity::ClickRotate)
        .Method("ClickRotate45", &PopupBuilderActivity::ClickRotate45)
        .Method("ClickUnGroup", &PopupBuilderActivity::ClickUnGroup)
        .Method("ClickWeightless", &PopupBuilderActivity::ClickWeightless)
        .Method("ChangeWeight", &PopupBuilderActivity::ChangeWeight)
        .Method("ClickReSizeless", &PopupBuilderActivity::ClickReSizeless)
        .Method("ChangeReSize", &PopupBuilderActivity::ChangeReSize);
}

PopupBuilderActivity* PopupBuilderActivity::Create() {
    if (PopupManager* popups = PopupManager::Existing()) popups->ClearAllPopupActivity();
    // The builder list stays open: builder mode has no other way back to it.
    return CreateSingle<PopupBuilderActivity>(Instance, kPopupName, [](PopupBuilderActivity& p) { p.Init(); });
}

// Skips the close when the popup is already being destroyed, but drops the reference in either
// case.
void PopupBuilderActivity::CloseOpen() {
    if (PopupBuilderActivity* popup = Instance.Get(); popup && !popup->IsDestroying()) popup->OnCloseBtnClick();
    Instance.Reset();
}

// Null when there is no world or no pick, so each caller checks it. It may also return a block
// that is being destroyed, which LateUpdate watches for.
BuildingObject* PopupBuilderActivity::Block() const {
    SandboxWorld* world = SandboxWorld::Instance();
    return world ? world->LastBuilderBlock() : nullptr;
}

void PopupBuilderActivity::Init() {
    PlaceAtAnchor();
    HideSliders();
    if (bb::Text* label = text.Get())
        if (BuildingObject* block = Block()) label->SetText(block->Root()->gameObject()->name);
}

// Sub-panels show one at a time: a slider hides the arrows and the other slider.
void PopupBuilderActivity::HideSliders() {
    ShowSlider(sliderWeight.Get(), false);
    ShowSlider(sliderResize.Get(), false);
    if (bb::GameObject* panel = positions.Get()) panel->SetActive(false);
}

void PopupBuilderActivity::OnClickPositions() {
    bb::GameObject* panel = positions.Get();
    if (!panel) return;
    // The state is read before HideSliders, which switches this panel off. Read afterwards it
    // would be false, and a second press could not close the arrows.
    const bool show = !panel->activeSelf();
    HideSliders();
    panel->SetActive(show);
}

// The game is paused in builder mode: the bodies are put where their block now is.
void PopupBuilderActivity::Moved() {
    if (BuildingObject* block = Block()) SyncBodiesUnder(*block->Root());
}

// direction is a signed step count: with StepMove 0.1, a y of 2.0 and direction -1 the root lands
// at 1.9. The z position is set to 0 on each move.
void PopupBuilderActivity::ClickMoveUp(int direction) {
    BuildingObject* block = Block();
    if (!block) return;
    bb::Transform& root = *block->Root();
    const bb::Vec3 p = root.position();
    root.SetPosition(bb::Vec3{p.x, p.y + StepMove * direction, 0});
    Moved();
}

// Same step along x, with y kept.
void PopupBuilderActivity::ClickMoveRight(int direction) {
    BuildingObject* block = Block();
    if (!block) return;
    bb::Transform& root = *block->Root();
    const bb::Vec3 p = root.position();
    root.SetPosition(bb::Vec3{p.x + StepMove * direction, p.y, 0});
    Moved();
}

// Adds to the present angle: at 10 degrees, StepRotate 5 and direction -1 give 5.
void PopupBuilderActivity::ClickRotate(int direction) {
    BuildingObject* block = Block();
    if (!block) return;
    bb::Transform& root = *block->Root();
    root.SetRotation(root.rotation() + StepRotate * direction);
    Moved();
}

// The 45 degrees are fixed and do not depend on StepRotate.
void PopupBuilderActivity::ClickRotate45(int direction) {
    BuildingObject* block = Block();
    if (!block) return;
    bb::Transform& root = *block->Root();
    root.SetRotation(root.rotation() + 45.0f * direction);
    Moved();
}

// The panel stays open, and the next press acts on whatever root the block then reports.
void PopupBuilderActivity::ClickUnGroup() {
    if (BuildingObject* block = Block()) block->UnGroup();
}

// Opens the weight slider. The mass is clamped to the slider's range, so 1500 shows as 1000 and
// 0.4 as 1; a block without a body shows 1.
void PopupBuilderActivity::ClickWeightless() {
    HideSliders();
    BuildingObject* block = Block();
    bb::Rigidbody2D* body = block ? block->Rigidbody.Get() : nullptr;
    const float mass = body ? body->mass() : kMinWeight;
    SetSlider(sliderWeight.Get(), kMinWeight, kMaxWeight, std::clamp(mass, kMinWeight, kMaxWeight));
    // Both buttons go dark first, so only the one lit below stays lit after switching from the
    // other slider.
    SetLook(WeightBnt.Get(), false, Selected, UnSelected);
    SetLook(ResizeBnt.Get(), false, Selected, UnSelected);
    ShowSlider(sliderWeight.Get(), true);
    SetLook(WeightBnt.Get(), true, Selected, UnSelected);
}

// Without a block, body or slider the change is dropped.
void PopupBuilderActivity::ChangeWeight() {
    BuildingObject* block = Block();
    bb::Rigidbody2D* body = block ? block->Rigidbody.Get() : nullptr;
    if (bb::Slider* slider = sliderWeight.Get(); body && slider) body->SetMass(slider->value());
}

// The root's x scale stands for the whole size. It may be negative on a mirrored block, so -2
// shows as 2, and the result is kept within 1 to 3.
void PopupBuilderActivity::ClickReSizeless() {
    HideSliders();
    BuildingObject* block = Block();
    const float size = block ? std::fabs(block->Root()->localScale().x) : kMinSize;
    SetSlider(sliderResize.Get(), kMinSize, kMaxSize, std::clamp(size, kMinSize, kMaxSize));
    SetLook(WeightBnt.Get(), false, Selected, UnSelected);
    SetLook(ResizeBnt.Get(), false, Selected, UnSelected);
    ShowSlider(sliderResize.Get(), true);
    SetLook(ResizeBnt.Get(), true, Selected, UnSelected);
}

// One value drives both x and y, so 1.5 gives (1.5, 1.5) with z kept. Moved() must follow, as it
// does after a move, because the bodies have to match the new transform.
void PopupBuilderActivity::ChangeReSize() {
    BuildingObject* block = Block();
    bb::Slider* slider = sliderResize.Get();
    if (!block || !slider) return;
    bb::Transform& root = *block->Root();
    const float v = slider->value();
    root.SetLocalScale(bb::Vec3{v, v, root.localScale().z});
    Moved();
}

// Runs each frame because the block can vanish while the panel is open. The numbers are refreshed
// only while their slider is shown.
void PopupBuilderActivity::LateUpdate() {
    BuildingObject* block = Block();
    if (!block || block->IsDestroying()) {
        CloseOpen();
        return;
    }
    if (SliderShown(sliderWeight.Get())) ShowValue(valueWeight.Get(), sliderWeight.Get());
    if (SliderShown(sliderResize.Get())) ShowValue(valueResize.Get(), sliderResize.Get());
}

}  // namespace game
