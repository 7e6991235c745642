/*
 * Runs the control popup of one ActivityItem, held in target. Create clears the other activity
 * popups and the sandbox list, then has Init place the panel and fill its label, colours and
 * weight slider from the item. The button and slider handlers pass their actions on to the item or
 * its ItemController and read the resulting state back for the button colours. LateUpdate keeps
 * the numbers and the size panel current and closes the popup once the item is gone.
 */
#include "game/popups/PopupActivityItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/items/ActivityItem.h"
#include "game/items/ItemController.h"
#include "game/screens/PopupManager.h"

namespace game {

void PopupActivityItem::Reflect(bb::TypeBuilder<PopupActivityItem>& t) {
    t.Base<PopupActivityBase>()
        .Field("target", &PopupActivityItem::target)
        .Field("buttonAutoAtk", &PopupActivityItem::buttonAutoAtk)
        .Field("buttonFreeze", &PopupActivityItem::buttonFreeze)
        .Field("OnColorAutoAtk", &PopupActivityItem::OnColorAutoAtk)
        .Field("OffColorAutoAtk", &PopupActivityItem::OffColorAutoAtk)
        .Field("Resize", &PopupActivityItem::Resize)
        .Field("ActionObj", &PopupActivityItem::ActionObj)
        .Method("ClickActive", &PopupActivityItem::ClickActive)
        .Method("ClickAutoAtk", &PopupActivityItem::ClickAutoAtk)
        .Method("HoldActive", &PopupActivityItem::HoldActive)
        .Method("UnHoldActive", &PopupActivityItem::UnHoldActive)
        .Method("ClickWeght", &PopupActivityItem::ClickWeght)
        .Method("ClickResize", &PopupActivityItem::ClickResize)
        .Method("ClickFreeze", &PopupActivityItem::ClickFreeze)
        .Method("ClickFlip", &PopupActivityItem::ClickFlip)
        .Method("SetWeghtless", &PopupActivityItem::SetWeghtless)
        .Method("SetSizeX", &PopupActivityItem::SetSizeX)
        .Method("SetSizeY", &PopupActivityItem::SetSizeY);
}

PopupActivityItem* PopupActivityItem::Create(ActivityItem* item) {
    if (PopupManager* popups = PopupManager::Existing()) popups->ClearAllPopupActivity();
    CloseSandboxList();
    return CreateSingle<PopupActivityItem>(Instance, kPopupName, [item](PopupActivityItem& p) { p.Init(item); });
}

void PopupActivityItem::CloseOpen() {
    // A popup already being destroyed is not closed a second time, but Instance is cleared in
    // either case.
    if (PopupActivityItem* popup = Instance.Get(); popup && !popup->IsDestroying()) popup->OnCloseBtnClick();
    Instance.Reset();
}

void PopupActivityItem::Init(ActivityItem* item) {
    PlaceAtAnchor();
    target = item;
    HideSubPanels();
    // Without an item the popup has no target, and the next LateUpdate calls CloseOpen.
    if (!item) return;
    if (bb::Text* label = text.Get()) {
        // The object's name stands in when there is no controller or its code name is empty.
        ItemController* controller = item->Item();
        label->SetText(controller && !controller->CodeName().empty() ? controller->CodeName() : item->gameObject()->name);
    }
    if (bb::GameObject* actions = ActionObj.Get()) actions->SetActive(item->IsAutoAtkUIValued);
    SetLook(buttonAutoAtk.Get(), item->isAimming, OnColorAutoAtk, OffColorAutoAtk);
    item->currentReload = item->RateReload;  // a held use fires at once
    // The upper limit never falls below kMinWeight: a MaxWeight of 5 gives the range 0.1 to 5, a
    // MaxWeight of 0 gives 0.1 to 0.1 rather than a reversed range.
    if (ItemController* controller = item->Item())
        SetSlider(sliderWeght.Get(), kMinWeight, std::max(kMinWeight, item->MaxWeight), controller->Weight);
    SetLook(buttonFreeze.Get(), Frozen(), OnColorAutoAtk, OffColorAutoAtk);
}

// Asks the physics body itself, so the answer holds however the item was frozen. A missing item,
// controller or body counts as not frozen.
bool PopupActivityItem::Frozen() const {
    ActivityItem* item = target.Get();
    ItemController* controller = item ? item->Item() : nullptr;
    bb::Rigidbody2D* rb = controller ? controller->Rg.Get() : nullptr;
    return rb && rb->IsAllFrozen();
}

// The click handlers call this first, so the weight and size panels are not open together.
// Clicking the same button again therefore reopens its panel and does not toggle it.
void PopupActivityItem::HideSubPanels() {
    ShowWeight(false);
    ShowResize(false);
    if (bb::GameObject* resize = Resize.Get()) resize->SetActive(false);
}

void PopupActivityItem::ClickActive() {
    HideSubPanels();
    if (ActivityItem* item = target.Get()) item->ActiveItem(true, true);
}

void PopupActivityItem::ClickAutoAtk() {
    HideSubPanels();
    ActivityItem* item = target.Get();
    if (!item) return;
    item->StartLookAt(!item->isAimming);
    // The colour follows isAimming as it stands after the call, not the state that was asked for.
    SetLook(buttonAutoAtk.Get(), item->isAimming, OnColorAutoAtk, OffColorAutoAtk);
}

void PopupActivityItem::HoldActive() {
    if (ActivityItem* item = target.Get()) item->HoldShoot();
}

// The release goes out through the controller's event, while HoldActive calls the item directly.
void PopupActivityItem::UnHoldActive() {
    ActivityItem* item = target.Get();
    if (ItemController* controller = item ? item->Item() : nullptr) controller->UnActiveShootEvent.Invoke();
}

void PopupActivityItem::ClickWeght() {
    HideSubPanels();
    ActivityItem* item = target.Get();
    ItemController* controller = item ? item->Item() : nullptr;
    if (!controller) return;
    // Read again on each opening, since the weight may have changed after Init filled the slider.
    SetSlider(sliderWeght.Get(), kMinWeight, std::max(kMinWeight, item->MaxWeight), controller->Weight);
    ShowWeight(true);
}

void PopupActivityItem::ClickResize() {
    HideSubPanels();
    ActivityItem* item = target.Get();
    if (!item) return;
    const bb::Vec3 s = item->transform().localScale();
    // The sliders show sizes without sign: a flipped item with an x scale of -1.5 shows 1.5.
    // SetUniformSize puts the sign back.
    SetSlider(sliderX.Get(), std::fabs(s.x));
    SetSlider(sliderY.Get(), std::fabs(s.y));
    ShowResize(true);
    if (bb::GameObject* resize = Resize.Get()) resize->SetActive(true);
}

void PopupActivityItem::ClickFreeze() {
    HideSubPanels();
    if (ActivityItem* item = target.Get()) item->Freeze();
    SetLook(buttonFreeze.Get(), Frozen(), OnColorAutoAtk, OffColorAutoAtk);
}

void PopupActivityItem::ClickFlip() {
    HideSubPanels();
    if (ActivityItem* item = target.Get()) item->Flip();
}

// The slider holds a weight in the units of the controller's Weight, not a factor as in
// PopupActivityObject.
void PopupActivityItem::SetWeghtless() {
    ActivityItem* item = target.Get();
    bb::Slider* slider = sliderWeght.Get();
    if (item && slider) item->WeightLess(slider->value());
}

// Keeps both sliders equal, whichever was moved. The other one is set without notifying; otherwise
// its handler could call back into this method. With an x scale of -1 and a slider at 1.5 the item
// gets Resize(-1.5, 1.5).
void PopupActivityItem::SetUniformSize(bb::Slider* moved, bb::Slider* other) {
    ActivityItem* item = target.Get();
    if (!item || !moved) return;
    const float v = moved->value();
    SetSlider(other, v);
    // The mirroring of a flipped item stays.
    item->Resize(SignOf(item->transform().localScale().x) * v, v);
}

void PopupActivityItem::SetSizeX() {
    SetUniformSize(sliderX.Get(), sliderY.Get());
}

void PopupActivityItem::SetSizeY() {
    SetUniformSize(sliderY.Get(), sliderX.Get());
}

void PopupActivityItem::LateUpdate() {
    ActivityItem* item = target.Get();
    // An item that is switched off, itself or through a parent, counts as gone just like a
    // destroyed one. The return matters, because item may be null here.
    if (!item || item->IsDestroying() || !item->gameObject()->activeInHierarchy()) {
        CloseOpen();
        return;
    }
    ShowValues();
    FollowResize(item->transform().position());
}

}  // namespace game
