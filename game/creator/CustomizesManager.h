#pragma once
// The preview figure of the customize scene: it wears the current figure's parts on its five
// points. When the scene has loaded it asks the customize screen to open on it.
#include "engine/core/Reflection.h"

namespace game {

struct UnitCustomizeSave;

class CustomizesManager : public bb::Component {
    BB_COMPONENT(CustomizesManager)
public:
    static void Reflect(bb::TypeBuilder<CustomizesManager>& t);
    static CustomizesManager* Instance();

    bb::Ref<bb::Transform> PointHead;
    bb::Ref<bb::Transform> PointRHand;
    bb::Ref<bb::Transform> PointLHand;
    bb::Ref<bb::Transform> PointRLeg;
    bb::Ref<bb::Transform> PointLLeg;

    void Init(const UnitCustomizeSave& unitCustomizeSave);
    void SetHead(const UnitCustomizeSave& save);
    void SetRHand(const UnitCustomizeSave& save);
    void SetLHand(const UnitCustomizeSave& save);
    void SetRLeg(const UnitCustomizeSave& save);
    void SetLLeg(const UnitCustomizeSave& save);
    // Takes every worn part off (no figure to show).
    void Undress();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
