/*
 * Takes the player through two panels of one popup. The year panel comes first, applying it swaps
 * in the second panel, and a choice there stores a flag and closes the popup. Closing by whatever
 * route then tells GameManager and runs the callback left by SetAfterClose. The chosen year lives
 * only in currentValueBorn, and the second choice is dropped.
 */
#include "game/screens/PopupInformation.h"

#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/save/GameManager.h"

namespace game {

namespace {
// Kept outside the popup, so the callback can be set before a popup exists. It stays set after it
// ran, until SetAfterClose replaces it.
std::function<void()>& AfterClose() {
    static std::function<void()> next;
    return next;
}
void SetShown(const bb::Ref<bb::GameObject>& object, bool shown) {
    if (bb::GameObject* go = object.Get()) go->SetActive(shown);
}
}  // namespace

void PopupInformation::Reflect(bb::TypeBuilder<PopupInformation>& t) {
    t.Base<PopupBase>()
        .Field("ValueBorn", &PopupInformation::ValueBorn)
        .Field("currentValueBorn", &PopupInformation::currentValueBorn)
        .Field("TableBorn", &PopupInformation::TableBorn)
        .Field("TableSex", &PopupInformation::TableSex)
        .Method("DownBorn", &PopupInformation::DownBorn)
        .Method("UpBorn", &PopupInformation::UpBorn)
        .Method("ApplyBornAndApcet", &PopupInformation::ApplyBornAndApcet)
        .Method("SelectedSex", &PopupInformation::SelectedSex);
}

PopupInformation* PopupInformation::Create() {
    return CreateSingle<PopupInformation>(instance, kPopupName, [](PopupInformation& p) { p.Init(); });
}

void PopupInformation::SetAfterClose(std::function<void()> next) {
    AfterClose() = std::move(next);
}

void PopupInformation::Init() {
    SetShown(TableBorn, true);
    SetShown(TableSex, false);
    ShowYear();
}

void PopupInformation::ShowYear() {
    if (bb::Text* label = ValueBorn.Get()) label->SetText(std::to_string(currentValueBorn));
}

void PopupInformation::DownBorn() {
    --currentValueBorn;  // no lower limit: any year is taken as given
    ShowYear();
}

void PopupInformation::UpBorn() {
    ++currentValueBorn;
    ShowYear();
}

void PopupInformation::ApplyBornAndApcet() {
    SetShown(TableBorn, false);
    SetShown(TableSex, true);
}

void PopupInformation::SelectedSex(int /*value*/) {
    bb::KeyValueStore& store = bb::Prefs::Store();
    if (!store.HasKey(kStoreKey)) {
        store.SetString(kStoreKey, "true");
        store.Flush();
    }
    OnCloseBtnClick();
}

void PopupInformation::OnCloseBtnClick() {
    // The base close goes first, so the callback may open another popup. Nothing below touches
    // this object's fields.
    PopupBase::OnCloseBtnClick();
    if (GameManager* gm = GameManager::Instance()) gm->IsShowPopupInformation = true;
    if (AfterClose()) AfterClose()();
}

}  // namespace game
