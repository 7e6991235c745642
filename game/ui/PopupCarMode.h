#pragma once
// The car-mode chooser opened from the main menu: the best distance, the coins of car mode, the
// stages (Mars and Cave bought with those coins) and the cars (the motorcycle bought the same way).
// Choosing a car stores it and starts the run.
#include <string>

#include "engine/ui/Text.h"
#include "game/screens/PopupBase.h"

namespace game {

class PopupCarMode : public PopupBase {
    BB_COMPONENT(PopupCarMode)
public:
    static constexpr const char* kPopupName = "PopupCarMode";
    static inline bb::Ref<PopupCarMode> instance;

    // A stage or car that may have to be bought first: its button object under the popup, its
    // unlock key in the store (none: always free) and its price in car-mode coins.
    struct Offer {
        const char* code;    // stage index text or car object name
        const char* button;  // object name of its button
        const char* key;     // nullptr: free
        int price;
    };
    static const Offer kStages[3];
    static const Offer kCars[3];

    static void Reflect(bb::TypeBuilder<PopupCarMode>& t);
    static PopupCarMode* Create();

    bb::Ref<bb::Text> bestDistanceText;
    bb::Ref<bb::Text> moneyText;

    void Init();
    // Car buttons: a free or bought car is stored and driven; a locked one is bought when the
    // coins suffice.
    void SelectCar(const std::string& codeName);
    void ShowRewardToGetCar(const std::string& codeName);
    // Stage buttons (0 Country, 1 Mars, 2 Cave): a locked stage is bought when the coins
    // suffice; an open one becomes the stage of the next run.
    void SelectStage(int index);
    void OnCloseBtnClick() override;

    static bool IsUnlocked(const Offer& offer);

private:
    // Takes the price and unlocks; false (and a message) when the coins do not suffice.
    bool Buy(const Offer& offer);
    void Refresh();
};

}  // namespace game
