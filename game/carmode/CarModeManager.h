#pragma once
// The car-mode scene's manager: sets up the chosen stage and car, shows the fuel gauge, the
// distance and the money, plays the run's sounds, pauses on the back key and ends the run (an
// empty tank, the driver's head on the ground, or the goal) with the result screen.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace game {

class ObjectManager;
class CameraController;
class CarController;

class CarModeManager : public bb::Component {
    BB_COMPONENT(CarModeManager)
public:
    static CarModeManager* Instance();
    static void Reflect(bb::TypeBuilder<CarModeManager>& t);

    // The sound sources in `audio`, in this order.
    static constexpr const char* kSoundNames[] = {"cameraShutter", "coin", "crack", "refuel", "engine"};
    static constexpr float kGameOverDelay = 2.2f;  // seconds the car may roll on after the run ends

    bb::Ref<bb::UiImage> fuelGauge;
    bb::Ref<bb::GameObject> fuelWarning, fadeIn, pauseUI, gameOverUI;
    bb::Ref<bb::Text> moneyText, moneyEarnedText, distanceText, totaldistanceText, gameStateText;
    std::vector<bb::Ref<bb::AudioSource>> audio;
    int totalMoney = 0;
    int moneyEarned = 0;
    bb::Ref<ObjectManager> objectManager;
    bb::Ref<CameraController> cameraController;
    bb::Ref<CarController> carController;
    bool GasBtnPressed = false;
    bool BrakeBtnPressed = false;
    bool isDie = false;
    bool ReachGoal = false;
    std::string stageName;        // the stage object shown this run ("" for none)
    std::string gameStateMarkup;  // the result's state text as shown, with its colour markup

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void GasBtn(bool press) { GasBtnPressed = press; }
    void BrakeBtn(bool press) { BrakeBtnPressed = press; }
    void FuelConsume();
    void FuelCharge();
    void GetCoin(int price);
    void PlaySound(const std::string& name);
    void GamePause();
    void StartGameOver();
    void LoadScene();
    void Replay();
    void OnBackToMenu();

    // Whole metres from the start line to the car (towards zero).
    int Distance() const;
    bool IsPaused() const;

    // The stage object name and camera background of a stored stage index; false for an index
    // that names no stage.
    static std::string StageName(int index);

private:
    bb::AudioSource* SoundSource(std::string_view name) const;  // nullptr for other names
    bb::Coroutine GameOver();
    void SetUpStage();
    void ShowGauge(float fill);
    bool gameOverStarted_ = false;
    bool hadCar_ = false;
    mutable int lastDistance_ = 0;  // the car's distance when last seen
};

// "<color=#FFFF4C>Game Complete!!</color>" shown on a label: the text between the tags in that
// colour; text without the markup is shown as it is.
void ShowMarkup(bb::Text& label, const std::string& markup);

}  // namespace game
