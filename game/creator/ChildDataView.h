#pragma once
// One body part of the creator's model: shows the part's picture (the mod's when it has one, the
// template's otherwise) and stands for the part's code name. Tapping it selects the part.
#include <memory>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace game {

struct ChildDataMod;

class ChildDataView : public bb::Component, public bb::IPointerClickHandler {
    BB_COMPONENT(ChildDataView)
public:
    static void Reflect(bb::TypeBuilder<ChildDataView>& t);

    ChildDataMod* childData = nullptr;   // the entry of the edited setup this view shows
    bb::Ref<bb::SpriteRenderer> Sprite;  // the object's own when empty
    std::string CodeNameView;            // the body part it stands for

    void Awake() override;
    // Remembers the entry; its stored picture (if any) is decoded, cached under the part's code
    // name + the mod id and shown at the entry's pixels per unit.
    void Init(ChildDataMod* data, const std::string& IDMod);
    // Shows the sprite's texture area at the entry's pixels per unit (pivot at the centre).
    void ShowSprite(const std::shared_ptr<bb::Sprite>& sprite);
    // Rebuilds the shown sprite at another pixels per unit.
    void SetScale(float pixelsPerUnit);
    // World size of the template's picture, measured before any mod picture replaced it.
    bb::Vec2 TemplateSize() const { return templateSize_; }
    // Whether the world point lies on the shown picture; the distance to its centre.
    bool Contains(bb::Vec2 world, float* distance = nullptr) const;
    // The selection look: full colour when selected, dimmed otherwise.
    void SetHighlighted(bool selected, bool anySelected);

    void OnPointerClick() override;

private:
    bb::Vec2 templateSize_;
};

}  // namespace game
