#include "game/figures/HandItem.h"

#include "game/util/Enums.h"

namespace game {

void HandItem::Reflect(bb::TypeBuilder<HandItem>& t) {
    t.Base<bb::Component>();
    t.Field("IsTwoHand", &HandItem::IsTwoHand);
    t.Field("IsHeadWeapon", &HandItem::IsHeadWeapon);
    t.Field("RangeUse", &HandItem::RangeUse);
    t.Field("ValueAnimATK_L", &HandItem::ValueAnimATK_L);
    t.Field("ValueAnimATK_R", &HandItem::ValueAnimATK_R);
    t.Field("Hand", &HandItem::Hand);
}

// The plain holdable does nothing by itself; items override what they need.
void HandItem::OnPickup(Unit*, Grabbing*) {}
void HandItem::DisPickup() {}
void HandItem::FlipWithUser(Unit*) {}
void HandItem::UnActive() {}
void HandItem::ActiveItem(bool, bool) {}
void HandItem::UnAcativeItem() {}

}  // namespace game
