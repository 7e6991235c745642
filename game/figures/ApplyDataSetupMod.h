#pragma once
// The mod applier of the mod figure template: dresses each body part in the picture the player's
// mod gives it. It is handed the mod's id before the figure initialises and applies the setup
// from the mod setup cache when the figure raises its init event. Parts the setup gives no picture
// keep (or get back, for a pooled copy) the template's picture.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"
#include "game/figures/MeshTypes.h"

namespace game {

class ActivityUnit;
class MeshCanBreak;
struct DataSetupMod;

class ApplyDataSetupMod : public bb::Component, public IPartPictureScale {
    BB_COMPONENT(ApplyDataSetupMod)
public:
    static void Reflect(bb::TypeBuilder<ApplyDataSetupMod>& t);

    std::string IdMod;  // the mod whose setup this figure wears

    // The setup cache entry of the mod, or nullptr when the mod has none (or was deleted).
    const DataSetupMod* dataMod() const;
    void SetMod(const std::string& modId) { IdMod = modId; }
    // Bound to the figure's init event.
    void Setup(ActivityUnit* activityUnit);
    // Pixels per unit of a part's mod picture; nothing for a part that shows its template picture.
    std::optional<float> ScaleTextureOf(std::string_view codename) const override;

private:
    std::unordered_map<const MeshCanBreak*, std::shared_ptr<bb::Texture>> templatePictures_;
};

}  // namespace game
