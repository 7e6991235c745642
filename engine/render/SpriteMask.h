#pragma once
// Hides or reveals sprite renderers whose maskInteraction asks for it: a texel of the mask's sprite
// counts as covering when its alpha is above alphaCutoff. A renderer set to VisibleInsideMask shows
// only where some applicable mask covers it (where the mask picture has holes, it vanishes);
// VisibleOutsideMask shows only where none does.
//
// Without a custom range a mask applies to every renderer. With isCustomRangeActive it applies only
// to renderers whose sorting value (layer rank, order) lies in (back, front]: above the back
// layer/order and not above the front layer/order.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"

namespace bb {

class SpriteMask : public Component {
    BB_COMPONENT(SpriteMask)
public:
    static void Reflect(TypeBuilder<SpriteMask>& t);

    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    std::string frontSortingLayerName = "Default";
    int frontSortingOrder = 0;
    std::string backSortingLayerName = "Default";
    int backSortingOrder = 0;

    int frontSortingLayerID() const;
    void SetFrontSortingLayerID(int id);
    int backSortingLayerID() const;
    void SetBackSortingLayerID(int id);

    // Whether this mask acts on a renderer with this sorting layer id and order.
    bool AppliesTo(int sortingLayerId, int sortingOrder) const;
    // World-space box of the mask's sprite; empty without one.
    Bounds bounds() const;
    // Sprite texel coordinates (y from the bottom of the sprite's rect) to world space.
    Affine2 TexelToWorld() const;

    // The enabled masks of active objects.
    static const std::vector<SpriteMask*>& All();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~SpriteMask() override;

private:
    void Unlist();
    int listIndex_ = -1;
};

}  // namespace bb
