/*
 * Runs the car-mode chooser on top of the key-value store, which holds the coins, the unlocks, the
 * chosen stage and the chosen car. Create leads to Init, which fills the labels and draws the
 * locks. A button press then checks the lock, buys if needed and writes the choice. Writes are
 * flushed before the popup is redrawn or the run starts, so the display follows what is stored.
 */
#include "game/ui/PopupCarMode.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "game/carmode/CarModeKeys.h"
#include "game/screens/GUIManager.h"
#include "game/ui/PopupMenu.h"

namespace game {

namespace ck = carmode;

// The position in this table is the stage number saved under kKeyStage, so reordering the rows
// would change what a saved choice means.
const PopupCarMode::Offer PopupCarMode::kStages[3] = {
    {"0", "StageCountry", nullptr, 0},
    {"1", "StageMars", ck::kKeyStageMars, 1500},
    {"2", "StageCave", ck::kKeyStageCave, 3000},
};
const PopupCarMode::Offer PopupCarMode::kCars[3] = {
    {"Jeep", "CarJeep", nullptr, 0},
    {"MonsterTruck", "CarMonsterTruck", nullptr, 0},
    {"Motorbike", "CarMotorcycle", ck::kKeyVehicleMotorcycle, 2500},
};

namespace {

// Depth-first search with its own stack, starting at the root itself. Among siblings the last one
// is visited first, which decides the winner when names repeat. Gives null when nothing matches.
bb::GameObject* Child(bb::GameObject& root, const std::string& name) {
    bb::GameObject* found = nullptr;
    std::vector<bb::Transform*> open{&root.transform()};
    while (!open.empty() && !found) {
        bb::Transform* t = open.back();
        open.pop_back();
        if (t->gameObject()->name == name) found = t->gameObject();
        for (bb::Transform* c : t->children()) open.push_back(c);
    }
    return found;
}

// Looks at direct children only, since every button has its own "Lock" and a deeper search could
// leave the entry's level. A null entry is accepted, so Child's result can be passed straight in.
void ShowChild(bb::GameObject* entry, const char* name, bool shown) {
    if (!entry) return;
    for (bb::Transform* c : entry->transform().children())
        if (c->gameObject()->name == name) c->gameObject()->SetActive(shown);
}

}  // namespace

void PopupCarMode::Reflect(bb::TypeBuilder<PopupCarMode>& t) {
    t.Base<PopupBase>()
        .Field("bestDistanceText", &PopupCarMode::bestDistanceText)
        .Field("moneyText", &PopupCarMode::moneyText)
        .Method("SelectCar", &PopupCarMode::SelectCar)
        .Method("ShowRewardToGetCar", &PopupCarMode::ShowRewardToGetCar)
        .Method("SelectStage", &PopupCarMode::SelectStage)
        .Method("OnCloseBtnClick", &PopupCarMode::OnCloseBtnClick);
}

PopupCarMode* PopupCarMode::Create() {
    return CreateSingle<PopupCarMode>(instance, kPopupName, [](PopupCarMode& p) { p.Init(); });
}

void PopupCarMode::Init() {
    MakePopupToTop();
    bb::KeyValueStore& store = bb::Prefs::Store();
    // A first visit starts with the car-mode coins (the unlocks read as 0 while absent).
    if (!store.HasKey(ck::kKeyMoney)) {
        // The test above is for the key, not the amount: a player who has spent down to 0 coins is
        // not given the starting sum again.
        store.SetInt(ck::kKeyMoney, ck::kStartingMoney);
        store.Flush();
    }
    if (bb::Text* label = bestDistanceText.Get())
        label->SetText("BestDistance: " + std::to_string(store.GetInt(ck::kKeyBestDistance, 0)) + "m");
    Refresh();
}

// An offer without a key is free. Otherwise only a stored 1 counts as unlocked, and an absent key
// reads as 0.
bool PopupCarMode::IsUnlocked(const Offer& offer) {
    return !offer.key || bb::Prefs::Store().GetInt(offer.key, 0) == 1;
}

// Needs an offer with a key, which callers ensure by asking IsUnlocked first. With 2000 coins,
// Mars at 1500 leaves 500, and Cave at 3000 is then refused with nothing written. Having exactly
// the price is enough.
bool PopupCarMode::Buy(const Offer& offer) {
    bb::KeyValueStore& store = bb::Prefs::Store();
    const int money = store.GetInt(ck::kKeyMoney, 0);
    if (money < offer.price) {
        NotiMessage("Not enough coins");
        return false;
    }
    store.SetInt(ck::kKeyMoney, money - offer.price);
    store.SetInt(offer.key, 1);
    // One flush after both writes, so the payment and the unlock are saved together.
    store.Flush();
    return true;
}

void PopupCarMode::Refresh() {
    bb::KeyValueStore& store = bb::Prefs::Store();
    if (bb::Text* label = moneyText.Get()) label->SetText(std::to_string(store.GetInt(ck::kKeyMoney, 0)));
    const int stage = store.GetInt(ck::kKeyStage, 0);
    for (int i = 0; i < 3; ++i) {
        bb::GameObject* entry = Child(*gameObject(), kStages[i].button);
        ShowChild(entry, "Lock", !IsUnlocked(kStages[i]));
        ShowChild(entry, "Selected", i == stage);
    }
    for (const Offer& car : kCars) ShowChild(Child(*gameObject(), car.button), "Lock", !IsUnlocked(car));
}

void PopupCarMode::SelectStage(int index) {
    PlayClickSound();
    if (index < 0 || index >= 3) return;
    const Offer& offer = kStages[index];
    // A stage bought here goes on to be selected by the same press, unlike a car, which needs a
    // second one.
    if (!IsUnlocked(offer) && !Buy(offer)) return;
    bb::KeyValueStore& store = bb::Prefs::Store();
    store.SetInt(ck::kKeyStage, index);
    store.Flush();
    Refresh();
}

void PopupCarMode::SelectCar(const std::string& codeName) {
    PlayClickSound();
    const Offer* offer = nullptr;
    for (const Offer& car : kCars)
        if (codeName == car.code) offer = &car;
    // A name that is not in kCars leaves offer null and goes on as if it were free.
    if (offer && !IsUnlocked(*offer)) {
        if (Buy(*offer)) Refresh();
        return;  // bought cars are driven with the next press
    }
    bb::KeyValueStore& store = bb::Prefs::Store();
    // Stored before GoToCarMode, so the choice is already in place when the run is requested.
    store.SetString(ck::kKeyVehicle, codeName);
    store.Flush();
    if (GUIManager* gui = GUIManager::Instance()) gui->GoToCarMode();
    if (PopupMenu* menu = PopupMenu::instance.Get()) menu->OnCloseBtnClick();
    // Calls the base directly because this class's own handler would play the click sound a second
    // time.
    PopupBase::OnCloseBtnClick();
}

void PopupCarMode::ShowRewardToGetCar(const std::string& codeName) {
    SelectCar(codeName);
}

void PopupCarMode::OnCloseBtnClick() {
    PlayClickSound();
    PopupBase::OnCloseBtnClick();
}

}  // namespace game
