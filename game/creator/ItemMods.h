#pragma once
// One row of the creator's mod list (pooled): icon, name, export, the enable switch in two
// colours, edit, and delete behind a confirmation.
#include <string>

#include "engine/core/Reflection.h"
#include "game/save/DataMod.h"

namespace bb {
class Text;
class UiImage;
}  // namespace bb

namespace game {

class ItemMods : public bb::Component {
    BB_COMPONENT(ItemMods)
public:
    static void Reflect(bb::TypeBuilder<ItemMods>& t);

    bb::Ref<bb::UiImage> Icon;
    bb::Ref<bb::Text> NameText;
    bb::Ref<bb::UiImage> EnableButton;
    bb::Ref<bb::Text> EnableLabel;
    bb::Color ColorEnableButton{0.3f, 0.8f, 0.4f, 1};
    bb::Color ColorDisableButton{0.45f, 0.47f, 0.55f, 1};
    bb::Ref<bb::GameObject> Tooltips;  // the delete confirmation
    DataMod dataMod;

    void Init(const DataMod& mod);
    void ClickEnable();
    void ClickEdit();
    void ClickDeleted();
    void CloseDeleteTooltip();
    void OnDeleted();
    // EXPORT: the mod written as one file into a folder the player picks.
    void ClickShare();

private:
    void ShowEnabled();
};

}  // namespace game
