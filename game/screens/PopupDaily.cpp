/*
 * Runs the daily reward calendar from two numbers kept by GameManager: the day reached and the
 * index of the last slot taken. Create makes a fresh popup, and Init draws slots, buttons and page
 * from them. Both claim buttons end in Grant, which advances the numbers, gives the reward and
 * redraws.
 */
#include "game/screens/PopupDaily.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/config/ConfigManager.h"
#include "game/save/GameManager.h"
#include "game/screens/GUIManager.h"

namespace game {

void PopupDaily::Reflect(bb::TypeBuilder<PopupDaily>& t) {
    t.Base<PopupBase>()
        .Field("dataDailies", &PopupDaily::dataDailies)
        .Field("ClaimBnt", &PopupDaily::ClaimBnt)
        .Field("EarlyClaimBnt", &PopupDaily::EarlyClaimBnt)
        .Field("PageView", &PopupDaily::PageView)
        .Method("TakeReward", &PopupDaily::TakeReward)
        .Method("TakeRewardEarly", &PopupDaily::TakeRewardEarly)
        .Method("NextPage", &PopupDaily::NextPage)
        .Method("PrevPage", &PopupDaily::PrevPage)
        .Method("OnCloseBtnClick", &PopupDaily::OnCloseBtnClick);
}

PopupDaily* PopupDaily::Create() {
    return CreateSingle<PopupDaily>(instance, kPopupName, [](PopupDaily& p) { p.Init(); });
}

void PopupDaily::Init() {
    MakePopupToTop();
    RefreshSlots();
    RefreshButtons();
}

void PopupDaily::RefreshSlots() {
    GameManager* gm = GameManager::Instance();
    GUIManager* gui = GUIManager::Instance();
    if (!gm) return;
    const int taken = gm->GetRewarded();
    const auto& rewards = ConfigManager::Instance().DailyRewardConfig().Rewards;
    for (int i = 0; i < static_cast<int>(dataDailies.size()); ++i) {
        ItemDaily* slot = dataDailies[i].Get();
        if (!slot) continue;
        std::shared_ptr<bb::Sprite> sprite;
        if (gui && i < static_cast<int>(rewards.size()))
            sprite = gui->GetResourceSprite(rewards[i].CodeName, TypeResourceSprite::ICON);
        // taken is an index, not a count: at 2, slots 0 to 2 show as taken, slot 2 as the latest,
        // and slot 3 onwards as open. A slot beyond the configured rewards gets no picture.
        slot->Show(std::move(sprite), taken >= i, taken == i);
    }
}

void PopupDaily::RefreshButtons() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const int day = gm->GetDay();
    const int taken = gm->GetRewarded();
    bb::GameObject* claim = ClaimBnt.Get();
    bb::GameObject* early = EarlyClaimBnt.Get();
    const bool all = taken >= kDays - 1;
    // The two claim buttons are never both switched on: the early one is offered when rewards
    // remain but the regular claim is not available.
    const bool canClaim = !all && gm->IsNextDay(GameManager::TodayNumber()) && day < kDays - 1;
    if (claim) claim->SetActive(canClaim);
    if (early) early->SetActive(!all && !canClaim);
    GoToPage(day > kDays - 2 ? kDays - 1 : day);
}

void PopupDaily::GoToPage(int page) {
    currentPage = std::clamp(page, 0, kDays - 1);
    // Cast before dividing, because integer division would give 0 for every page but the last.
    // Page 0 maps to 0 and page kDays - 1 to 1.
    if (bb::ScrollRect* view = PageView.Get())
        view->SetHorizontalNormalizedPosition(static_cast<float>(currentPage) / (kDays - 1));
}

void PopupDaily::Grant(bool checkDate) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const int today = GameManager::TodayNumber();
    const int day = gm->GetDay();
    const int taken = gm->GetRewarded();
    // An early claim skips only the date test; the range tests hold for it too.
    if ((checkDate && !gm->IsNextDay(today)) || day > kDays - 2 || taken > kDays - 1) return;
    if (taken <= kDays - 2) gm->SetDay(day + 1, today);
    const auto& rewards = ConfigManager::Instance().DailyRewardConfig().Rewards;
    // Read after SetDay, so the index is the day just reached: a claim made on day 2 pays entry 3.
    const int index = gm->GetDay();
    if (index >= 0 && index < static_cast<int>(rewards.size())) {
        const DataItem& reward = rewards[index];
        if (auto type = TryToEnum<TypeMod>(reward.Feature))
            gm->UpdateLibraryItem(*type, reward.CodeName);
        else
            bb::LogError("daily reward " + reward.CodeName + " names no catalogue category: " + reward.Feature);
    }
    RefreshButtons();
    gm->SetRewarded(taken + 1);
    RefreshSlots();
    RefreshButtons();
}

void PopupDaily::TakeReward() {
    Grant(true);
}

void PopupDaily::TakeRewardEarly() {
    Grant(false);
}

void PopupDaily::OnCloseBtnClick() {
    PopupBase::OnCloseBtnClick();
}

}  // namespace game
