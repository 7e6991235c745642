#pragma once
// Creates popups by name from the popup templates ("Templates/Popups/<name>"), parents them under
// its object, and keeps the list of shown popups and the back stack.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace bb {
class Template;
}

namespace game {

class PopupBase;

class PopupManager : public bb::Component {
    BB_COMPONENT(PopupManager)
public:
    static constexpr const char* kTemplateFolder = "Popups/";
    static inline const bb::Vec3 POPUP_DEFAULT_POSITION{0, 0, 0};

    // The live manager; made on first use (on a persistent object) when none exists.
    static PopupManager* Instance();
    // The live manager or nullptr, without creating one.
    static PopupManager* Existing();
    static void Reflect(bb::TypeBuilder<PopupManager>& t);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // A new copy of the popup template, or nullptr when no such template exists.
    bb::GameObject* GetPopup(std::string_view popupName, bool useDefaultPos = true,
                             bb::Vec3 pos = POPUP_DEFAULT_POSITION, bool isMultiInstance = false,
                             bool shouldActive = true);
    // Destroys every popup copy and empties the shown list.
    void ClearAll();
    // Closes every open object control popup, through the closers their classes registered.
    void ClearAllPopupActivity();
    // Registers a closer run by ClearAllPopupActivity (lower order first); kept for the whole run,
    // so popup classes register once, e.g. when their types are registered. Returns an id.
    static int AddPopupActivityCloser(int order, std::function<void()> closer);
    static void RemovePopupActivityCloser(int id);
    // Closes every shown popup.
    void CloseAll();
    bool HaveBackStackPopup() const { return !backStackPopups.empty(); }
    // The back action: the top of the back stack gets OnBackBtnClick.
    void OnBackBtnClick();
    void RemovePopup(PopupBase* popup);

    // Shown popups in the order they opened, and the back stack (top last).
    const std::vector<bb::Ref<PopupBase>>& ActivePopups() const { return activePopups; }
    const std::vector<bb::Ref<PopupBase>>& BackStackPopups() const { return backStackPopups; }
    // The shown popup of that component type (or subtype), or nullptr.
    template <class T>
    T* FindShown() const {
        for (auto& p : activePopups)
            if (auto* t = dynamic_cast<T*>(p.Get())) return t;
        return nullptr;
    }

    // Order of the object control popups in ClearAllPopupActivity.
    enum ActivityOrder {
        kActivityUnit = 0,
        kActivityItem,
        kActivityVehicle,
        kActivityObject,
        kActivityMachine,
        kActivityBuilder
    };

private:
    friend class PopupBase;
    void AddShown(PopupBase* popup);
    void RemoveShown(PopupBase* popup);
    void Prune();

    std::vector<bb::Ref<PopupBase>> activePopups;
    std::vector<bb::Ref<PopupBase>> backStackPopups;
    std::map<std::string, const bb::Template*, std::less<>> popupsPref;
};

}  // namespace game
