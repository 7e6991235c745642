/*
 * Registers the component types of the object popups with the type registry and hands the popup
 * manager a static closing function for four of the five, keyed by popup kind; the base type gets
 * no closer of its own here.
 */
#include "game/popups/PopupTypes.h"

#include "game/figures/ActivityUnit.h"
#include "game/figures/Unit.h"
#include "game/items/ActivityItem.h"
#include "game/items/ActivityObject.h"
#include "game/popups/PopupActivityItem.h"
#include "game/popups/PopupActivityObject.h"
#include "game/popups/PopupActivityUnit.h"
#include "game/popups/PopupBuilderActivity.h"
#include "game/screens/PopupManager.h"

namespace game {

void RegisterPopupTypes() {
    bb::TypeRegistry::Register<PopupActivityBase>();
    bb::TypeRegistry::Register<PopupActivityUnit>();
    bb::TypeRegistry::Register<PopupActivityItem>();
    bb::TypeRegistry::Register<PopupActivityObject>();
    bb::TypeRegistry::Register<PopupBuilderActivity>();
    // The initialiser of a function-local static runs on the first call alone, so calling this
    // function again cannot add the same closers twice.
    static const bool closersAdded = [] {
        PopupManager::AddPopupActivityCloser(PopupManager::kActivityUnit, &PopupActivityUnit::CloseOpen);
        PopupManager::AddPopupActivityCloser(PopupManager::kActivityItem, &PopupActivityItem::CloseOpen);
        PopupManager::AddPopupActivityCloser(PopupManager::kActivityObject, &PopupActivityObject::CloseOpen);
        PopupManager::AddPopupActivityCloser(PopupManager::kActivityBuilder, &PopupBuilderActivity::CloseOpen);
        return true;
    }();
    (void)closersAdded;
}

}  // namespace game
