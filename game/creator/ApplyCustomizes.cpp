/*
 * Dresses a figure from the customize record stored under its code name. OnApplyCustomizes finds
 * the record, sets the head's picture and then hands each attachment point its part through Init.
 * The picture step remembers the head's original texture in ownHead_, so that a reused figure can
 * get it back when the next record has no face.
 */
#include "game/creator/ApplyCustomizes.h"

#include "engine/core/GameObject.h"
#include "game/creator/CustomizeDress.h"
#include "game/figures/BodyParts.h"
#include "game/figures/MeshCanBreak.h"
#include "game/figures/Unit.h"
#include "game/resources/GameResources.h"
#include "game/save/GameManager.h"

namespace game {

void ApplyCustomizes::Reflect(bb::TypeBuilder<ApplyCustomizes>& t) {
    t.Base<bb::Component>()
        .Field("PointHead", &ApplyCustomizes::PointHead)
        .Field("PointRHand", &ApplyCustomizes::PointRHand)
        .Field("PointLHand", &ApplyCustomizes::PointLHand)
        .Field("PointRLeg", &ApplyCustomizes::PointRLeg)
        .Field("PointLLeg", &ApplyCustomizes::PointLLeg)
        .Field("Head", &ApplyCustomizes::Head)
        .Method("OnApplyCustomizes", &ApplyCustomizes::OnApplyCustomizes);
}

void ApplyCustomizes::Init(const UnitCustomizeSave& save) {
    SetHead(save);
    SetRHand(save);
    SetLHand(save);
    SetRLeg(save);
    SetLLeg(save);
}

void ApplyCustomizes::SetHead(const UnitCustomizeSave& save) {
    CustomizePoints{.head = PointHead.Get()}.DressHead(save);
}
void ApplyCustomizes::SetRHand(const UnitCustomizeSave& save) {
    DressPoint(PointRHand.Get(), save.CodeNameRHand, kAreaHand);
}
void ApplyCustomizes::SetLHand(const UnitCustomizeSave& save) {
    DressPoint(PointLHand.Get(), save.CodeNameLHand, kAreaHand);
}
void ApplyCustomizes::SetRLeg(const UnitCustomizeSave& save) {
    DressPoint(PointRLeg.Get(), save.CodeNameRLeg, kAreaLeg);
}
void ApplyCustomizes::SetLLeg(const UnitCustomizeSave& save) {
    DressPoint(PointLLeg.Get(), save.CodeNameLLeg, kAreaLeg);
}

void ApplyCustomizes::SetTextureHead(const UnitCustomizeSave& save) {
    BodyParts* head = Head.Get();
    MeshCanBreak* mesh = head ? head->meshBreak.Get() : nullptr;
    GameResources* resources = GameResources::Current();
    if (!mesh || !resources) return;
    std::shared_ptr<bb::Texture> face =
        save.TexHead ? resources->pictures().GetInGameTexture(&*save.TexHead) : nullptr;
    if (!face) {  // no face, or one that does not decode: the head's own picture
        // Begin() runs only when a face is actually being worn, so a head that already shows its
        // own picture is left alone.
        if (ownHead_ && mesh->baseTexture != ownHead_) {
            mesh->baseTexture = ownHead_;
            mesh->Begin();
        }
        return;
    }
    // Recorded once, before the first face goes on. With own picture A and then faces B and C,
    // ownHead_ stays A; recording each time would restore B instead.
    if (!ownHead_) ownHead_ = mesh->baseTexture;
    mesh->baseTexture = std::move(face);
    mesh->Begin();
}

void ApplyCustomizes::OnApplyCustomizes(ActivityUnit* /*activityUnit*/) {
    GameManager* gm = GameManager::Instance();
    const Unit* unit = GetComponent<Unit>();
    if (!gm || !unit) return;
    // Figures whose code name has no customize record stop below and keep their current look.
    const UnitCustomizeSave* save = gm->gamerData().AllCustomizes.Find(unit->CodeName());
    if (!save) return;
    SetTextureHead(*save);
    Init(*save);
}

}  // namespace game
