// Holding items in the head and hands, the arm layers of the animation set, and attacking.
#include <algorithm>

#include "game/figures/ActivityUnit.h"
#include "game/figures/Arms.h"
#include "game/figures/Grabbing.h"
#include "game/figures/HandItem.h"
#include "game/figures/Unit.h"

namespace game {

namespace {

// Removes references that no longer resolve, so that afterwards empty() means the hand holds
// nothing and front() can be used without a null check.
void DropGone(std::vector<bb::Ref<HandItem>>& list) {
    std::erase_if(list, [](const bb::Ref<HandItem>& item) { return !item; });
}

}  // namespace

// ---- Layers ----

void Unit::SetDefaultAnimation() {
    SetLayerWeight(DefaultAnimationR, 1);
    SetLayerWeight(DefaultAnimationL, 1);
}

void Unit::RemoveAnimPunch() {
    SetLayerWeight(std::string("PunchArmL"), 0);
    SetLayerWeight(std::string("PunchArmR"), 0);
}

// The animator's layer indices match the controller's layer list, so the name read at i decides
// the weight set at i. Everything but the two named layers goes to 0, the punch layers included,
// so a caller raises the layer it wants afterwards.
void Unit::ClearLayerWeightArm() {
    bb::Animator* anim = MainAnim.Get();
    if (!anim || !anim->controller()) return;
    const auto& layers = anim->controller()->layers;
    for (int i = 0; i < anim->layerCount(); ++i)
        if (layers[i].name != "MoveLayer" && layers[i].name != "SimplifyAttack") anim->SetLayerWeight(i, 0);
}

// ---- Holding ----

void Unit::SetItemInHand(HandItem* item) {
    if (!item) return;
    if (item->IsHeadWeapon) {
        SetItemInHead(item);
        return;
    }
    DropGone(itemsInRightHand);
    DropGone(itemsInLeftHand);
    // A dead hand is never free. The right hand is preferred, and when neither is free the item is
    // not picked up, since nothing is swapped out here.
    const bool rightFree = isRightHandAlive() && itemsInRightHand.empty();
    const bool leftFree = isLeftHandAlive() && itemsInLeftHand.empty();
    // A two-handed item needs both hands alive and empty, yet it is listed and gripped through the
    // right hand alone. The layers are cleared before its own is raised, or the clearing would
    // lower that one too.
    if (item->IsTwoHand) {
        if (!rightFree || !leftFree) return;
        ClearLayerWeightArm();
        itemsInRightHand.emplace_back(item);
        SetLayerWeight(item->ValueAnimATK_R, 1);
        item->OnPickup(this, grabbingR.Get());
    } else if (rightFree) {
        SetRightItem(item);
    } else if (leftFree) {
        SetLeftItem(item);
    }
}

// A head item shares the right hand's list, so the attack and stop walks reach it there and
// SetItemInHand then finds that hand occupied. IsWeaponHeaded admits one at a time.
void Unit::SetItemInHead(HandItem* item) {
    Grabbing* grabber = grabbingHead.Get();
    if (!item || IsWeaponHeaded || !grabber) return;
    itemsInRightHand.emplace_back(item);
    item->OnPickup(this, grabber);
    IsWeaponHeaded = true;
}

// Swaps whatever the hand holds for the given item. The member pointer picks the item's right or
// left attack layer, which lets both hands share this code.
void Unit::PutInHand(HandItem* item, std::vector<bb::Ref<HandItem>>& list, Grabbing* grabber,
                     AnimWeapons HandItem::*layer, const char* punchLayer) {
    if (!item || !grabber) return;
    DropGone(list);
    if (!list.empty()) {
        HandItem* old = list.front().Get();
        // The old layer goes down before the new one goes up: if both items use the same layer,
        // the reverse order would leave it at 0.
        SetLayerWeight(old->*layer, 0);
        old->DisPickup();
        list.clear();
    } else {
        SetLayerWeight(std::string(punchLayer), 0);
    }
    list.emplace_back(item);
    SetLayerWeight(item->*layer, 1);
    item->OnPickup(this, grabber);
}

void Unit::SetRightItem(HandItem* item) {
    PutInHand(item, itemsInRightHand, grabbingR.Get(), &HandItem::ValueAnimATK_R, "PunchArmR");
}

void Unit::SetLeftItem(HandItem* item) {
    PutInHand(item, itemsInLeftHand, grabbingL.Get(), &HandItem::ValueAnimATK_L, "PunchArmL");
}

// ---- Attacking ----

void Unit::ReadyAttack(Unit* enemy, float distance) {
    if (!enemy || isDeath) return;
    // An enemy straight above or below counts as being to the right. Move pushes along xDir, so
    // the punch and item branches below set it back to 0 to stand still.
    xDir = enemy->PosMain().x < PosMain().x ? -1.0f : 1.0f;
    if (xDirView() != xDir) Flip();
    if (OnAttack.ListenerCount() > 0) {
        OnAttack.Invoke(activityUnit.Get());
        SetAnimBool("Attack", true);
        return;
    }
    // Auto attack asks every frame: the usable items are walked in place rather than collected.
    auto eachUsable = [&](auto&& use) {
        int count = 0;
        auto walk = [&](const std::vector<bb::Ref<HandItem>>& list, bool alive) {
            if (!alive) return;
            // By index: using an item may take it out of its hand.
            for (size_t i = 0; i < list.size(); ++i)
                if (HandItem* item = list[i].Get(); item && item->RangeUse >= distance) {
                    ++count;
                    use(*item);
                }
        };
        walk(itemsInRightHand, isRightHandAlive());
        walk(itemsInLeftHand, isLeftHandAlive());
        return count;
    };
    // The first pass only counts. At distance 3 an item with RangeUse 5 counts and one with
    // RangeUse 2 does not. If none counts, the figure punches when RangePunch is at least 3 and
    // otherwise walks closer, with xDir still pointing at the enemy.
    if (eachUsable([](HandItem&) {}) == 0) {
        if (distance <= RangePunch) {
            xDir = 0;
            SetAnimBool("Attack", true);
            SetAnimBool("Walk", false);
        } else {
            for (auto* list : {&itemsInLeftHand, &itemsInRightHand})
                for (size_t i = 0; i < list->size(); ++i)
                    if (HandItem* item = (*list)[i].Get()) item->ActiveItem(false, false);
            SetAnimBool("Attack", false);
            SetAnimBool("Walk", true);
        }
        return;
    }
    eachUsable([](HandItem& item) { item.ActiveItem(true, false); });
    RemoveAnimPunch();
    xDir = 0;
    SetAnimBool("Attack", true);
    SetAnimBool("Walk", false);
}

void Unit::SetStopItem() {
    auto stop = [](const std::vector<bb::Ref<HandItem>>& list, bool alive) {
        if (!alive) return;
        for (const bb::Ref<HandItem>& ref : list)
            if (HandItem* item = ref.Get()) item->ActiveItem(false, false);
    };
    stop(itemsInRightHand, isRightHandAlive());
    stop(itemsInLeftHand, isLeftHandAlive());
}

// Unlike SetStopItem, this touches just the items whose activity is running, and it also ends the
// walk by zeroing xDir.
void Unit::DisActiveItem() {
    auto put = [](const std::vector<bb::Ref<HandItem>>& list, bool alive) {
        if (!alive) return;
        for (const bb::Ref<HandItem>& ref : list)
            if (HandItem* item = ref.Get(); item && item->IsActivityActive()) item->UnAcativeItem();
    };
    put(itemsInRightHand, isRightHandAlive());
    put(itemsInLeftHand, isLeftHandAlive());
    xDir = 0;
}

// Walking leaves xDir alone, so a direction must already be set: with xDir at 0 the walk animation
// plays but Move adds no force.
void Unit::UpdateAnimAtkOrWalk(bool atk) {
    if (atk) {
        xDir = 0;
        SetAnimBool("Attack", true);
        SetAnimBool("Walk", false);
    } else {
        SetAnimBool("Attack", false);
        SetAnimBool("Walk", true);
    }
}

}  // namespace game
