#pragma once
// One catalogue icon (pooled): its picture, the selection look on its background, the new-item
// badge and the spawn description it selects when tapped.
#include <memory>
#include <optional>

#include "engine/core/Reflection.h"
#include "engine/ui/UiImage.h"
#include "game/screens/DataSpawn.h"

namespace bb {
class Sprite;
}

namespace game {

class DataTap : public bb::Component {
    BB_COMPONENT(DataTap)
public:
    static void Reflect(bb::TypeBuilder<DataTap>& t);

    bb::Ref<bb::UiImage> Icon;
    bb::Ref<bb::UiImage> BackGround;
    bb::Color SelectedColor{1, 0.85f, 0.2f, 1};
    bb::Color UnSelectedColor{1, 1, 1, 0.9f};
    bb::Color UnBuildingSelectedColor{0.75f, 0.85f, 1, 0.9f};
    bb::Ref<bb::GameObject> newIcon;
    std::optional<DataSpawn> Data;

    // Takes the entry, its picture (none leaves the picture empty) and the badge; unselected look.
    void Init(DataSpawn data, std::shared_ptr<bb::Sprite> sprite, bool isNew, bool builderLook);
    // Stores the direction and mirrors the picture about the vertical axis when left.
    void SetDirection(bool isLeft);
    void SetSelected(bool selected, bool builderLook = false);
    void ShowNew(bool shown);
    bool IsNewShown() const;
    // Bound to the icon's button: the sandbox screen handles the tap.
    void OnTap();
};

}  // namespace game
