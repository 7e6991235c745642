/*
 * Shows one body part of an edited setup in a sprite renderer and passes clicks on to the creator
 * screen. Awake must run before Init, because it measures the template's picture that Init may
 * replace. Init then decodes the stored picture, caches it and shows it through ShowSprite, which
 * takes its scale from childData.
 */
#include "game/creator/ChildDataView.h"

#include <cmath>

#include "engine/render/Sprite.h"
#include "game/creator/ScreenCreator.h"
#include "game/resources/GameResources.h"
#include "game/resources/PhotoManager.h"
#include "game/save/DataSetupMod.h"

namespace game {

void ChildDataView::Reflect(bb::TypeBuilder<ChildDataView>& t) {
    t.Base<bb::Component>()
        .Field("Sprite", &ChildDataView::Sprite)
        .Field("CodeNameView", &ChildDataView::CodeNameView);
}

void ChildDataView::Awake() {
    if (!Sprite) Sprite = GetComponent<bb::SpriteRenderer>();
    if (bb::SpriteRenderer* renderer = Sprite.Get(); renderer && renderer->sprite)
        templateSize_ = renderer->sprite->size();
}

void ChildDataView::Init(ChildDataMod* data, const std::string& IDMod) {
    // Set before any early return, so a part without a picture of its own can still be selected; a
    // null entry makes clicks do nothing.
    childData = data;
    if (!data) return;
    std::shared_ptr<bb::Texture> picture = PhotoManager::LoadPhotoSave(&data->TextureRes);
    if (!picture) return;  // the part keeps the template's picture
    if (GameResources* resources = GameResources::Current())
        resources->pictures().AddOrChangeTexture2DModCache(data->CodeName + IDMod, picture);
    ShowSprite(ToSprite(picture));
}

void ChildDataView::ShowSprite(const std::shared_ptr<bb::Sprite>& sprite) {
    bb::SpriteRenderer* renderer = Sprite.Get();
    if (!renderer || !sprite) return;
    // A ScaleTexture of 0 or less counts as unset and falls back to the sprite's own value. A
    // larger value draws smaller: 200 pixels span 2 units at 100 and 1 unit at 200.
    const float scale =
        childData && childData->ScaleTexture > 0 ? childData->ScaleTexture : sprite->pixelsPerUnit();
    if (std::fabs(sprite->pixelsPerUnit() - scale) < 1e-4f) {
        renderer->sprite = sprite;
        return;
    }
    // If the sprite cannot be created, the renderer keeps the one it has.
    if (auto rebuilt = bb::Sprite::Create(sprite->texture(), sprite->rect(), {0.5f, 0.5f}, scale))
        renderer->sprite = rebuilt;
}

void ChildDataView::SetScale(float pixelsPerUnit) {
    bb::SpriteRenderer* renderer = Sprite.Get();
    if (!renderer || !renderer->sprite || pixelsPerUnit <= 0) return;
    if (auto rebuilt = bb::Sprite::Create(renderer->sprite->texture(), renderer->sprite->rect(), {0.5f, 0.5f},
                                          pixelsPerUnit))
        renderer->sprite = rebuilt;
}

bool ChildDataView::Contains(bb::Vec2 world, float* distance) const {
    const bb::SpriteRenderer* renderer = Sprite.Get();
    if (!renderer || !renderer->sprite) return false;
    const bb::Bounds b = renderer->bounds();
    // Written even when the point lies outside, but not when there is no sprite, so callers should
    // initialise it.
    if (distance) *distance = (world - b.center()).Length();
    return !b.empty() && world.x >= b.min.x && world.x <= b.max.x && world.y >= b.min.y && world.y <= b.max.y;
}

// With nothing selected every part gets full colour; dimming applies only to the others once one
// is selected.
void ChildDataView::SetHighlighted(bool selected, bool anySelected) {
    if (bb::SpriteRenderer* renderer = Sprite.Get())
        renderer->color =
            selected || !anySelected ? bb::Color{1, 1, 1, 1} : bb::Color{0.62f, 0.62f, 0.68f, 1};
}

void ChildDataView::OnPointerClick() {
    if (ScreenCreator* screen = ScreenCreator::Instance(); screen && childData)
        screen->SetCurrentBodypartsMod(childData);
}

}  // namespace game
