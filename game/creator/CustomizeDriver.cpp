/*
 * Answers two script driver queries with JSON built from the running game. One walks the player's
 * stored records; the other gathers what the customize screen's widgets show, together with the
 * parts hanging on the preview figure. Each gives null when the manager or the screen it reads
 * from is not there, so a script can tell that case from an empty list.
 */
#include "game/creator/CustomizeDriver.h"

#include "engine/core/GameObject.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Selectable.h"
#include "game/creator/CustomizeRows.h"
#include "game/creator/CustomizesManager.h"
#include "game/creator/ScreenCustomize.h"
#include "game/save/GameManager.h"
#include "game/util/JsonMapper.h"

namespace game {

namespace {

// An unset text reference gives JSON null, which a script can tell apart from a label that is
// present but empty.
bb::Json TextOf(const bb::Ref<bb::Text>& text) {
    return text.Get() ? bb::Json(text->text) : bb::Json(nullptr);
}

// A missing button and a button without a Selectable both count as disabled, so false alone does
// not prove that a greyed button is on screen.
bool Interactable(const bb::Ref<bb::GameObject>& button) {
    const bb::Selectable* s = button.Get() ? button->GetComponent<bb::Selectable>() : nullptr;
    return s && s->interactable;
}

// The code names of the parts worn on each point of the preview.
bb::Json Worn(const CustomizesManager& preview) {
    bb::Json out = bb::Json::object();
    const std::pair<const char*, const bb::Ref<bb::Transform>*> points[] = {{"head", &preview.PointHead},
                                                                            {"rHand", &preview.PointRHand},
                                                                            {"lHand", &preview.PointLHand},
                                                                            {"rLeg", &preview.PointRLeg},
                                                                            {"lLeg", &preview.PointLLeg}};
    for (const auto& [name, point] : points) {
        // A point that is not set still gets its key with an empty array, so the reply has the
        // same five keys for every figure.
        bb::Json parts = bb::Json::array();
        if (bb::Transform* p = point->Get())
            for (bb::Transform* child : p->children()) parts.push_back(child->gameObject()->name);
        out[name] = parts;
    }
    return out;
}

bb::Json QueryCustomizeScreen() {
    ScreenCustomize* screen = ScreenCustomize::Instance();
    // activeInHierarchy also covers a screen whose parent is switched off, so null means hidden as
    // well as absent.
    if (!screen || !screen->gameObject()->activeInHierarchy()) return nullptr;
    bb::Json rows = bb::Json::array();
    for (const auto& row : screen->unitRows)
        if (UnitCustomizeUI* r = row.Get())
            rows.push_back({{"key", r->Key}, {"name", r->NameText.Get() ? r->NameText->text : ""}});
    bb::Json items = bb::Json::array();
    // Item is reset when a row goes back to its pool, so the check on it keeps rows without a part
    // out of the list.
    for (const auto& row : screen->itemRows)
        if (ItemBodyPartUI* r = row.Get(); r && r->Item)
            items.push_back(
                {{"code", r->Item->CodeName}, {"price", r->PriceText.Get() ? r->PriceText->text : ""}});
    const bb::GameObject* editor = screen->Editor.Get();
    // The preview is a component separate from the screen and may be missing while the screen is
    // open; "worn" is null then.
    CustomizesManager* preview = CustomizesManager::Instance();
    return {{"current", screen->CurrentUnitKey},
            {"tab", screen->CurrentNameTab},
            {"rows", rows},
            {"items", items},
            {"editor", editor && editor->activeSelf()},
            {"coins", TextOf(screen->TextCoin)},
            {"slotPrice", TextOf(screen->TextCostNewUnit)},
            {"dmg",
             {{"price", TextOf(screen->TextCostDmg)},
              {"level", TextOf(screen->TextLevelDmg)},
              {"enabled", Interactable(screen->UpgradeDmgButton)}}},
            {"hp",
             {{"price", TextOf(screen->TextCostHp)},
              {"level", TextOf(screen->TextLevelHp)},
              {"enabled", Interactable(screen->UpgradeHpButton)}}},
            {"name", screen->NameField.Get() ? bb::Json(screen->NameField->text()) : bb::Json(nullptr)},
            {"worn", preview ? Worn(*preview) : bb::Json(nullptr)}};
}

}  // namespace

void RegisterCustomizeDriver(bb::ScriptDriver& driver) {
    driver.AddQuery("customizes", [](bb::GameHost&) -> bb::Json {
        // The records in their stored order, each as the record writes it.
        GameManager* gm = GameManager::Instance();
        if (!gm) return nullptr;
        bb::Json out = bb::Json::array();
        // Each record is written out as text and parsed back, so the reply holds what a reader of
        // that text would get. A player without records gives an empty array.
        for (const auto& [key, save] : gm->gamerData().AllCustomizes)
            out.push_back(bb::Json::parse(WriteJson(save).dump()));
        return out;
    });
    driver.AddQuery("customize", [](bb::GameHost&) { return QueryCustomizeScreen(); });
}

}  // namespace game
