#pragma once
// Controller component of every popup template. While active the popup is listed by PopupManager
// (and on its back stack when addToBackStack); closing takes it out again and raises onPopupClosed.
//
// Popup classes follow one creation pattern:
//   static inline bb::Ref<PopupX> instance;
//   static PopupX* Create(...) {   // destroys a previous copy, makes a new one and runs Init
//       return PopupBase::CreateSingle<PopupX>(instance, "PopupX", [&](PopupX& p) { p.Init(...); });
//   }
// Subclasses that override OnEnable, OnDisable or OnDestroy must call the PopupBase version.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"

namespace game {

class PopupBase : public bb::Component {
    BB_COMPONENT(PopupBase)
public:
    static void Reflect(bb::TypeBuilder<PopupBase>& t);

    bool isModal = false;        // a modal popup ignores the back action
    bool addToBackStack = true;  // recorded on the back stack while shown
    bool hideIsDestroy = true;   // hiding destroys the popup (else it is deactivated)
    bb::Event<> onPopupClosed;   // raised each time the popup is deactivated or destroyed

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void OnCleanUp() {}
    // Closes the popup unless it is modal or not on the back stack.
    virtual void OnBackBtnClick();
    // OnCleanUp, then Hide.
    virtual void OnCloseBtnClick();
    // Destroys the popup (hideIsDestroy) or deactivates it.
    virtual void Hide();
    // A red message for 2 seconds.
    virtual void NotiMessage(const std::string& message);
    // Draws the popup above its siblings.
    void MakePopupToTop();

    // True while the popup is listed as shown.
    bool IsShown() const { return shown_; }

    // The creation pattern: the previous copy held in `instance` is destroyed, a fresh copy of the
    // template `popupName` is made and `init` runs on it. Nothing when the template is missing.
    template <class T>
    static T* CreateSingle(bb::Ref<T>& instance, std::string_view popupName,
                           const std::function<void(T&)>& init) {
        DestroyInstance(instance);
        T* popup = static_cast<T*>(MakeCopy(popupName, bb::TypeRegistry::Get<T>()));
        instance = popup;
        if (popup && init) init(*popup);
        return instance.Get();
    }
    // Destroys the held copy (if it still exists) and forgets it.
    template <class T>
    static void DestroyInstance(bb::Ref<T>& instance) {
        if (T* popup = instance.Get()) DestroyPopup(popup);
        instance.Reset();
    }

protected:
    // Hook for subclasses: the popup was taken out of the shown list (deactivated or destroyed).
    virtual void OnClosedBookkeeping() {}
    // Takes the popup out of the shown list and the back stack now and raises onPopupClosed
    // (once per showing; deactivation and destruction call it too).
    void MarkClosed();

private:
    friend class PopupManager;
    static PopupBase* MakeCopy(std::string_view popupName, const bb::TypeInfo& type);
    static void DestroyPopup(PopupBase* popup);
    void MarkShown();
    bool shown_ = false;
};

}  // namespace game
