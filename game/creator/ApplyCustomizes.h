#pragma once
// On the customized figure's template ("UnitCustomizesInGame"): when the figure has initialised
// with a customized figure's id as its code name, the record of that id dresses its head, both
// hands and both legs, and a face picture, when the record has one, becomes the head's picture.
#include <memory>

#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"

namespace game {

class ActivityUnit;
class BodyParts;
class Unit;
struct UnitCustomizeSave;

class ApplyCustomizes : public bb::Component {
    BB_COMPONENT(ApplyCustomizes)
public:
    static void Reflect(bb::TypeBuilder<ApplyCustomizes>& t);

    bb::Ref<bb::Transform> PointHead;
    bb::Ref<bb::Transform> PointRHand;
    bb::Ref<bb::Transform> PointLHand;
    bb::Ref<bb::Transform> PointRLeg;
    bb::Ref<bb::Transform> PointLLeg;
    bb::Ref<BodyParts> Head;

    // Dresses every point from the record.
    void Init(const UnitCustomizeSave& unitCustomizeSave);
    void SetHead(const UnitCustomizeSave& save);
    void SetRHand(const UnitCustomizeSave& save);
    void SetLHand(const UnitCustomizeSave& save);
    void SetRLeg(const UnitCustomizeSave& save);
    void SetLLeg(const UnitCustomizeSave& save);
    // The record's face picture on the head's breakable mesh; without one the head's own picture
    // (a pooled figure may have worn another record's face before).
    void SetTextureHead(const UnitCustomizeSave& save);

    // Bound to the figure's init event: the record under the figure's code name dresses it.
    void OnApplyCustomizes(ActivityUnit* activityUnit);

private:
    std::shared_ptr<bb::Texture> ownHead_;  // the head's picture before a face replaced it
};

}  // namespace game
