#pragma once
// The rows of the customize screen (pooled): a figure of the player's (icon, name) and a part to
// buy (icon, price). A tap hands the row's record to the screen.
#include <optional>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/config/ConfigRecords.h"
#include "game/pools/IPoolObject.h"

namespace game {

struct UnitCustomizeSave;

class UnitCustomizeUI : public bb::Component, public IPoolObject {
    BB_COMPONENT(UnitCustomizeUI)
public:
    static void Reflect(bb::TypeBuilder<UnitCustomizeUI>& t);

    bb::Ref<bb::UiImage> Icon;
    bb::Ref<bb::Text> NameText;
    bb::Ref<bb::UiImage> BackGround;
    bb::Color SelectedColor{1, 0.85f, 0.2f, 1};
    bb::Color UnSelectedColor{1, 1, 1, 0.9f};
    std::string Key;  // the record's CodeName

    // Shows the record's name and its cached icon.
    void Init(const UnitCustomizeSave& save);
    void SetSelected(bool selected);
    void Click();

    void OnSpawn() override {}
    void OnDespawn() override { Key.clear(); }
    void OnCreated() override {}
};

class ItemBodyPartUI : public bb::Component, public IPoolObject {
    BB_COMPONENT(ItemBodyPartUI)
public:
    static void Reflect(bb::TypeBuilder<ItemBodyPartUI>& t);

    bb::Ref<bb::UiImage> Icon;
    bb::Ref<bb::Text> PriceText;
    bb::Ref<bb::UiImage> BackGround;
    bb::Color WornColor{1, 0.85f, 0.2f, 1};
    bb::Color NormalColor{1, 1, 1, 0.9f};
    std::optional<ItemCustomize> Item;

    // Shows the part's price and its icon.
    void Init(const ItemCustomize& item);
    void SetWorn(bool worn);
    void Click();

    void OnSpawn() override {}
    void OnDespawn() override { Item.reset(); }
    void OnCreated() override {}
};

}  // namespace game
