#pragma once
// The seven-day gift calendar. Each reward is a catalogue entry added to the player's library
// (it then shows in the catalogue with its "new" badge). One reward a day by the claim button;
// the early-claim button takes the next one at once.
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "game/screens/ItemDaily.h"
#include "game/screens/PopupBase.h"

namespace game {

class PopupDaily : public PopupBase {
    BB_COMPONENT(PopupDaily)
public:
    static constexpr const char* kPopupName = "PopupDaily";
    static constexpr int kDays = 7;
    static inline bb::Ref<PopupDaily> instance;

    static void Reflect(bb::TypeBuilder<PopupDaily>& t);
    static PopupDaily* Create();

    std::vector<bb::Ref<ItemDaily>> dataDailies;  // calendar order
    bb::Ref<bb::GameObject> ClaimBnt;
    bb::Ref<bb::GameObject> EarlyClaimBnt;
    bb::Ref<bb::ScrollRect> PageView;  // shows one slot at a time
    int currentPage = 0;

    void Init();
    void TakeReward();       // the claim button: once a day
    void TakeRewardEarly();  // the early-claim button: no date test
    void GoToPage(int page);
    void NextPage() { GoToPage(currentPage + 1); }
    void PrevPage() { GoToPage(currentPage - 1); }
    void OnCloseBtnClick() override;

private:
    void Grant(bool checkDate);
    void RefreshSlots();
    void RefreshButtons();
};

}  // namespace game
