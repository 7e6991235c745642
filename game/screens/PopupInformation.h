#pragma once
// Asks the player once per run for the birth year, then the sex; the answer only marks that the
// question was asked ("InformationUser" in the store).
#include <functional>

#include "game/screens/PopupBase.h"

namespace bb {
class Text;
}

namespace game {

class PopupInformation : public PopupBase {
    BB_COMPONENT(PopupInformation)
public:
    static constexpr const char* kPopupName = "PopupInformation";
    static constexpr const char* kStoreKey = "InformationUser";
    static inline bb::Ref<PopupInformation> instance;

    static void Reflect(bb::TypeBuilder<PopupInformation>& t);
    static PopupInformation* Create();
    // Runs after the popup closed (the sandbox screen opens the daily reward from here).
    static void SetAfterClose(std::function<void()> next);

    bb::Ref<bb::Text> ValueBorn;
    int currentValueBorn = 2024;
    bb::Ref<bb::GameObject> TableBorn, TableSex;

    void Init();
    void DownBorn();
    void UpBorn();
    void ApplyBornAndApcet();
    void SelectedSex(int value);
    void OnCloseBtnClick() override;

private:
    void ShowYear();
};

}  // namespace game
