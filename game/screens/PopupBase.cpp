/*
 * Ties a popup's life to the manager's list of shown popups. Activation leads to MarkShown;
 * deactivation, destruction and DestroyPopup lead to MarkClosed, and shown_ makes each take effect
 * once per showing. The close button runs OnCleanUp and then Hide, which destroys or deactivates
 * the popup and so reaches MarkClosed.
 */
#include "game/screens/PopupBase.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/screens/PopupManager.h"
#include "game/screens/PopupMessage.h"

namespace game {

void PopupBase::Reflect(bb::TypeBuilder<PopupBase>& t) {
    t.Base<bb::Component>()
        .Field("isModal", &PopupBase::isModal)
        .Field("addToBackStack", &PopupBase::addToBackStack)
        .Field("hideIsDestroy", &PopupBase::hideIsDestroy)
        .Field("onPopupClosed", &PopupBase::onPopupClosed)
        .Method("OnCloseBtnClick", &PopupBase::OnCloseBtnClick)
        .Method("OnBackBtnClick", &PopupBase::OnBackBtnClick)
        .Method("Hide", &PopupBase::Hide);
}

void PopupBase::OnEnable() {
    MarkShown();
}

void PopupBase::OnDisable() {
    MarkClosed();
}

void PopupBase::OnDestroy() {
    MarkClosed();
}

void PopupBase::MarkShown() {
    if (shown_ || IsDestroying()) return;
    shown_ = true;
    PopupManager::Instance()->AddShown(this);
}

void PopupBase::MarkClosed() {
    if (!shown_) return;
    // Cleared first, so a listener that hides or destroys the popup cannot close it twice.
    // Listeners run last and find the popup already off the manager's lists.
    shown_ = false;
    if (PopupManager* manager = PopupManager::Existing()) manager->RemoveShown(this);
    OnClosedBookkeeping();
    onPopupClosed.Invoke();
}

void PopupBase::OnBackBtnClick() {
    if (isModal) return;
    PopupManager* manager = PopupManager::Existing();
    if (!manager) return;
    const auto& stack = manager->BackStackPopups();
    // A popup shown without addToBackStack is not in the stack, so the back action leaves it open.
    if (std::find(stack.begin(), stack.end(), this) == stack.end()) return;
    OnCloseBtnClick();
}

void PopupBase::OnCloseBtnClick() {
    OnCleanUp();
    Hide();
}

void PopupBase::Hide() {
    if (hideIsDestroy) {
        DestroyPopup(this);
    } else {
        gameObject()->SetActive(false);
    }
}

void PopupBase::NotiMessage(const std::string& message) {
    PopupMessage::Create(message, bb::Color::FromBytes(255, 0, 0, 255), 2);
}

void PopupBase::MakePopupToTop() {
    transform().SetAsLastSibling();
}

// Null means no usable copy: either the template gave none, or it lacked the wanted controller and
// the copy was destroyed.
PopupBase* PopupBase::MakeCopy(std::string_view popupName, const bb::TypeInfo& type) {
    bb::GameObject* copy = PopupManager::Instance()->GetPopup(
        popupName, true, PopupManager::POPUP_DEFAULT_POSITION, false, true);
    if (!copy) return nullptr;
    auto* popup = dynamic_cast<PopupBase*>(bb::FindComponentOfType(*copy, type));
    if (!popup) {
        bb::Destroy(copy);  // a template without its controller is of no use
        return nullptr;
    }
    return popup;
}

void PopupBase::DestroyPopup(PopupBase* popup) {
    // Null and already dying popups are skipped, so callers may pass either.
    if (!popup || popup->IsDestroying()) return;
    // Destruction waits for the end of the frame; the bookkeeping must not.
    popup->MarkClosed();
    bb::Destroy(popup->gameObject());
}

}  // namespace game
