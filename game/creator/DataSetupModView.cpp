/*
 * Links the body part entries of a setup to the part views under a model, matching them by code
 * name. Awake collects the views when none are wired, and Init then walks the entries, so Awake
 * has to come first.
 */
#include "game/creator/DataSetupModView.h"

#include "engine/core/GameObject.h"
#include "game/save/DataSetupMod.h"

namespace game {

void DataSetupModView::Reflect(bb::TypeBuilder<DataSetupModView>& t) {
    t.Base<bb::Component>().Field("bodyPartsModList", &DataSetupModView::bodyPartsModList);
}

void DataSetupModView::Awake() {
    if (!bodyPartsModList.empty()) return;
    for (ChildDataView* view : gameObject()->GetComponentsInChildren<ChildDataView>())
        bodyPartsModList.emplace_back(view);
}

void DataSetupModView::Init(DataSetupMod* setup, const std::string& modId) {
    dataSetupMod = setup;
    if (!setup) return;
    // Each view gets the address of the entry inside the setup, not of a copy. Entries without a
    // matching view are skipped.
    for (auto& [key, entry] : setup->bodyparts)
        if (ChildDataView* view = ViewOf(key)) view->Init(&entry, modId);
}

ChildDataView* DataSetupModView::ViewOf(const std::string& codeName) const {
    for (const auto& ref : bodyPartsModList)
        if (ChildDataView* view = ref.Get(); view && view->CodeNameView == codeName) return view;
    return nullptr;
}

}  // namespace game
