/*
 * Dresses the preview figure point by point and makes it reachable through one shared instance.
 * Awake publishes the instance, Start prepares the figure and then calls the customize screen's
 * Init, and OnDestroy withdraws the instance. Init and the setters forward the record to the
 * dressing helpers, so each call replaces what its point wore before.
 */
#include "game/creator/CustomizesManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/creator/CustomizeDress.h"
#include "game/creator/ScreenCustomize.h"
#include "game/figures/Unit.h"
#include "game/pools/PoolExtension.h"
#include "game/save/UnitCustomizeSave.h"

namespace game {

namespace {
// A static inside a function is built on first use, so it does not depend on the order in which
// globals are initialised.
bb::Ref<CustomizesManager>& TheInstance() {
    static bb::Ref<CustomizesManager> instance;
    return instance;
}
}  // namespace

void CustomizesManager::Reflect(bb::TypeBuilder<CustomizesManager>& t) {
    t.Base<bb::Component>()
        .Field("PointHead", &CustomizesManager::PointHead)
        .Field("PointRHand", &CustomizesManager::PointRHand)
        .Field("PointLHand", &CustomizesManager::PointLHand)
        .Field("PointRLeg", &CustomizesManager::PointRLeg)
        .Field("PointLLeg", &CustomizesManager::PointLLeg);
}

CustomizesManager* CustomizesManager::Instance() {
    return TheInstance().Get();
}

void CustomizesManager::Awake() {
    TheInstance() = this;
}

void CustomizesManager::OnDestroy() {
    // Only the published object clears the reference: if another preview woke before this one was
    // destroyed, the newer instance has to stay reachable.
    if (TheInstance() == this) TheInstance().Reset();
}

void CustomizesManager::Start() {
    // The preview stands for the figure being dressed: a figure of its own, held up by its torso
    // so that it poses in the middle of the screen.
    if (Unit* unit = GetComponent<Unit>()) {
        unit->InitAwake(gameObject()->name);
        if (bb::Rigidbody2D* torso = unit->rgMainMovement.Get())
            torso->SetConstraints(bb::RigidbodyConstraints2D::FreezeAll);
    }
    // This comes last, so the screen finds the instance published by Awake and a figure that is
    // already set up and held in place.
    if (ScreenCustomize* screen = ScreenCustomize::Instance()) screen->Init();
}

void CustomizesManager::Init(const UnitCustomizeSave& save) {
    SetHead(save);
    SetRHand(save);
    SetLHand(save);
    SetRLeg(save);
    SetLLeg(save);
}

void CustomizesManager::SetHead(const UnitCustomizeSave& save) {
    // The head goes through CustomizePoints because DressHead holds the rule about the face
    // picture. The other four points stay null in this temporary, and DressHead does not touch
    // them.
    CustomizePoints{.head = PointHead.Get()}.DressHead(save);
}
void CustomizesManager::SetRHand(const UnitCustomizeSave& save) {
    DressPoint(PointRHand.Get(), save.CodeNameRHand, kAreaHand);
}
void CustomizesManager::SetLHand(const UnitCustomizeSave& save) {
    DressPoint(PointLHand.Get(), save.CodeNameLHand, kAreaHand);
}
void CustomizesManager::SetRLeg(const UnitCustomizeSave& save) {
    DressPoint(PointRLeg.Get(), save.CodeNameRLeg, kAreaLeg);
}
void CustomizesManager::SetLLeg(const UnitCustomizeSave& save) {
    DressPoint(PointLLeg.Get(), save.CodeNameLLeg, kAreaLeg);
}

void CustomizesManager::Undress() {
    for (const bb::Ref<bb::Transform>* point : {&PointHead, &PointRHand, &PointLHand, &PointRLeg, &PointLLeg})
        if (bb::Transform* p = point->Get()) DestroyAllChildWithPool(*p);
}

}  // namespace game
