/*
 * Runs one car-mode drive from scene start to result window. Start reads the chosen stage and car
 * from the store, places the car through the camera controller and fills in the money label and
 * gauge. From then on CarController calls FuelConsume every frame, and an empty tank or a vanished
 * car leads to StartGameOver, which starts the GameOver coroutine once per run. Coins add up in
 * totalMoney and reach the store when LoadScene, or Replay after a finished run, writes them.
 * Pausing lives in the pause window's active state, together with the time scale.
 */
#include "game/carmode/CarModeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "game/carmode/CameraController.h"
#include "game/carmode/CarController.h"
#include "game/carmode/CarModeKeys.h"
#include "game/pools/ObjectManager.h"
#include "game/screens/GUIManager.h"

namespace game {

namespace {

bb::Ref<CarModeManager>& TheInstance() {
    static bb::Ref<CarModeManager> instance;
    return instance;
}

void SetShown(const bb::Ref<bb::GameObject>& object, bool shown) {
    if (bb::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetLabel(const bb::Ref<bb::Text>& label, std::string text) {
    if (bb::Text* t = label.Get()) t->SetText(std::move(text));
}

// The camera backgrounds of the stages that change it (alpha 1: the view is opaque).
bool StageBackground(int index, bb::Color& colour) {
    // Any index but 0 and 1 returns false and leaves colour untouched, so the camera keeps the
    // background it has.
    if (index == 0)
        colour = bb::Color{0.9294118f, 1, 0.6470588f, 1};
    else if (index == 1)
        colour = bb::Color{0.8627452f, 0.6666667f, 0.6666667f, 1};
    else
        return false;
    return true;
}

// An animation trigger when the object has an animator; else a short code animation.
void FadeFromBlack(bb::GameObject& fade) {
    if (auto* anim = fade.GetComponent<bb::Animator>()) {
        anim->SetTrigger("FadeIn");
        return;
    }
    bb::UiImage* image = fade.GetComponent<bb::UiImage>();
    if (!image) return;
    fade.SetActive(true);
    // The callbacks run on later frames, when the image may be gone; they hold a Ref and check it
    // instead of keeping the bare pointer.
    bb::Ref<bb::UiImage> ref(image);
    image->color.a = 1;
    bb::TweenFloat([ref] { return ref ? ref->color.a : 0.0f; },
                   [ref](float a) {
                       if (bb::UiImage* i = ref.Get()) i->color.a = a;
                   },
                   0.0f, 0.6f)
        .SetUpdate(true)
        .SetTarget(image)
        .OnComplete([ref] {
            // The faded image is switched off at the end, not left in place at alpha 0.
            if (bb::UiImage* i = ref.Get()) i->gameObject()->SetActive(false);
        });
}

void PulseLabel(bb::Text& label) {
    if (auto* anim = label.gameObject()->GetComponent<bb::Animator>()) {
        anim->SetTrigger("EarnMoney");
        return;
    }
    bb::Transform& t = label.transform();
    bb::TweenManager& tweens = bb::Engine::Current()->tweens();
    // Coins can come faster than the 0.3 s pulse; the running one is ended first so that two don't
    // write the same scale.
    tweens.Kill(&t);
    bb::Ref<bb::Transform> ref(&t);
    tweens
        .Add(0.3f,
             [ref](float k, int) {
                 if (bb::Transform* x = ref.Get()) {
                     // Half a sine wave: scale 1 at k = 0, 1.3 at k = 0.5 and back to 1 at k = 1.
                     float s = 1 + 0.3f * std::sin(k * 3.14159265f);
                     x->SetLocalScale(bb::Vec3{s, s, 1});
                 }
             })
        .SetTarget(&t);
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColour(const std::string& text, bb::Color& colour) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    // Alpha starts at 255, so the six-digit form comes out opaque.
    uint8_t bytes[4] = {0, 0, 0, 255};
    // Takes two digits per byte: "#FF4C4C" gives 255, 76 and 76, as 4C is 4 * 16 + 12. A bad digit
    // returns before colour is written.
    for (size_t i = 1, k = 0; i + 1 < text.size(); i += 2, ++k) {
        int value = 0;
        for (size_t j = i; j < i + 2; ++j) {
            const char c = text[j];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        bytes[k] = static_cast<uint8_t>(value);
    }
    colour = bb::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

}  // namespace

CarModeManager* CarModeManager::Instance() {
    return TheInstance().Get();
}

void CarModeManager::Reflect(bb::TypeBuilder<CarModeManager>& t) {
    t.Base<bb::Component>()
        .Field("fuelGauge", &CarModeManager::fuelGauge)
        .Field("fuelWarning", &CarModeManager::fuelWarning)
        .Field("fadeIn", &CarModeManager::fadeIn)
        .Field("pauseUI", &CarModeManager::pauseUI)
        .Field("gameOverUI", &CarModeManager::gameOverUI)
        .Field("moneyText", &CarModeManager::moneyText)
        .Field("moneyEarnedText", &CarModeManager::moneyEarnedText)
        .Field("distanceText", &CarModeManager::distanceText)
        .Field("totaldistanceText", &CarModeManager::totaldistanceText)
        .Field("gameStateText", &CarModeManager::gameStateText)
        .Field("audio", &CarModeManager::audio)
        .Field("totalMoney", &CarModeManager::totalMoney)
        .Field("moneyEarned", &CarModeManager::moneyEarned)
        .Field("objectManager", &CarModeManager::objectManager)
        .Field("GasBtnPressed", &CarModeManager::GasBtnPressed)
        .Field("BrakeBtnPressed", &CarModeManager::BrakeBtnPressed)
        .Field("isDie", &CarModeManager::isDie)
        .Field("ReachGoal", &CarModeManager::ReachGoal)
        .Method("GasBtn", &CarModeManager::GasBtn)
        .Method("BrakeBtn", &CarModeManager::BrakeBtn)
        .Method("GamePause", &CarModeManager::GamePause)
        .Method("LoadScene", &CarModeManager::LoadScene)
        .Method("Replay", &CarModeManager::Replay)
        .Method("OnBackToMenu", &CarModeManager::OnBackToMenu);
}

void CarModeManager::Awake() {
    // The latest manager to wake takes over the instance.
    TheInstance() = this;
}

void CarModeManager::OnDestroy() {
    // The check keeps a manager that is destroyed late from clearing a newer one's place.
    if (TheInstance().Get() == this) TheInstance().Reset();
}

std::string CarModeManager::StageName(int index) {
    // An index from the store can be out of range; the empty name makes SetUpStage skip the stage
    // object.
    if (index < 0 || index >= static_cast<int>(carmode::kStageNames.size())) return {};
    return std::string(carmode::kStageNames[index]);
}

void CarModeManager::Start() {
    // The scene may be entered from a paused run, which leaves the scale at 0.
    bb::Time::SetTimeScale(1);
    isDie = ReachGoal = false;
    gameOverStarted_ = false;
    if (bb::GameObject* fade = fadeIn.Get()) FadeFromBlack(*fade);
    SetShown(pauseUI, false);
    SetShown(gameOverUI, false);
    SetShown(fuelWarning, false);
    SetUpStage();

    bb::KeyValueStore& store = bb::Prefs::Store();
    ObjectManager* objects = objectManager.Get();
    const std::string chosen = store.GetString(carmode::kKeyVehicle);
    bb::GameObject* car = objects ? objects->GetObject(chosen) : nullptr;
    if (!car && objects) {
        // A stored name no car has (or no name at all) drives the first car.
        bb::LogError("car mode: no car named '" + chosen + "'; driving the " + carmode::kDefaultVehicle);
        car = objects->GetObject(carmode::kDefaultVehicle);
    }
    carController = car ? car->GetComponent<CarController>() : nullptr;
    if (!cameraController)
        if (bb::Camera* cam = bb::Camera::main())
            cameraController = cam->gameObject()->GetComponent<CameraController>();
    if (CarController* c = carController.Get()) {
        // SetUp moves the car, so StartPos has to be the position it returns; Distance then begins
        // at 0.
        if (CameraController* cam = cameraController.Get())
            c->StartPos = cam->SetUp(c->transform());
        else
            c->StartPos = c->transform().position();
    }
    // Tells a car that was lost from one that was never found: without it, Update would end a run
    // that had no car from the start.
    hadCar_ = static_cast<bool>(carController);
    lastDistance_ = 0;
    totalMoney = store.GetInt(carmode::kKeyMoney, 0);
    moneyEarned = 0;
    SetLabel(moneyText, std::to_string(totalMoney));
    // Draws the gauge for the starting fuel without waiting for the car's first Update.
    FuelConsume();
}

void CarModeManager::SetUpStage() {
    const int index = bb::Prefs::Store().GetInt(carmode::kKeyStage, 0);
    bb::Color background;
    if (StageBackground(index, background))
        if (bb::Camera* cam = bb::Camera::main()) cam->backgroundColor = background;
    stageName = StageName(index);
    if (ObjectManager* objects = objectManager.Get(); objects && !stageName.empty())
        objects->GetObject(stageName);
}

void CarModeManager::Update() {
    if (bb::Input* input = bb::Input::Current(); input && input->GetShortcut(bb::Shortcut::Back)) GamePause();
    // A car that left the world (fallen out of it) ends the run where it was last seen.
    if (hadCar_ && !carController && !isDie) StartGameOver();
    bb::GameObject* result = gameOverUI.Get();
    // Once the result window is up, the distance label keeps its last text.
    if (!result || !result->activeSelf()) SetLabel(distanceText, std::to_string(Distance()) + "m");
    // The engine hums while a pedal is held.
    if (bb::AudioSource* engine = SoundSource("engine")) {
        const bool held = (GasBtnPressed || BrakeBtnPressed) && !IsPaused();
        // Play and Stop are called on a change only, not on every frame the pedal is held.
        if (held && !engine->isPlaying()) engine->Play();
        if (!held && engine->isPlaying()) engine->Stop();
    }
}

bb::AudioSource* CarModeManager::SoundSource(std::string_view name) const {
    // The audio list runs parallel to kSoundNames, entry by entry; the loop ends with the shorter
    // of the two, so a short list just lacks its last sounds.
    for (size_t i = 0; i < audio.size() && i < std::size(kSoundNames); ++i)
        if (name == kSoundNames[i]) return audio[i].Get();
    return nullptr;
}

int CarModeManager::Distance() const {
    const CarController* car = carController.Get();
    // With the car gone, the last measured value stands, so the result can still report how far it
    // came.
    if (!car) return lastDistance_;
    // Whole metres, cut toward zero: 12.9 gives 12 and -0.4 gives 0.
    lastDistance_ = static_cast<int>(std::trunc(car->transform().position().x - car->StartPos.x));
    return lastDistance_;
}

bool CarModeManager::IsPaused() const {
    const bb::GameObject* pause = pauseUI.Get();
    return pause && pause->activeSelf();
}

void CarModeManager::ShowGauge(float fill) {
    // Fuel can run a little below 0; the clamp turns that into exactly 0, which the test at the
    // end relies on.
    fill = std::clamp(fill, 0.0f, 1.0f);
    bb::UiImage* gauge = fuelGauge.Get();
    if (gauge) gauge->fillAmount = fill;
    if (fill > 0.6f) {
        // Red grows as the tank drains: a fill of 0.8 gives red 0.4 with full green.
        if (gauge) gauge->color = bb::Color{(1 - fill) * 2, 1, 0, 1};
        SetShown(fuelWarning, false);
        return;
    }
    // Now green fades under full red: a fill of 0.5 gives green 0.8, and 0.3 gives 0.48.
    if (gauge) gauge->color = bb::Color{1, fill * 1.6f, 0, 1};
    // Between 0.3 and 0.6 the sign stays as it was. The isDie test keeps it from coming back after
    // GameOver hides it.
    if (fill <= 0.3f && !isDie) SetShown(fuelWarning, true);
    if (fill == 0) StartGameOver();
}

void CarModeManager::FuelConsume() {
    if (CarController* car = carController.Get()) ShowGauge(car->fuel);
}

void CarModeManager::FuelCharge() {
    if (CarController* car = carController.Get()) car->fuel = 1;
    // Redraws at once, which also takes the warning sign down, as the fill is now above 0.6.
    FuelConsume();
    PlaySound("refuel");
}

void CarModeManager::GetCoin(int price) {
    // Both sums live in memory here; nothing is written to the store for a single coin.
    totalMoney += price;
    moneyEarned += price;
    if (bb::Text* label = moneyText.Get()) {
        label->SetText(std::to_string(totalMoney));
        PulseLabel(*label);
    }
    PlaySound("coin");
}

void CarModeManager::PlaySound(const std::string& name) {
    if (bb::AudioSource* source = SoundSource(name)) source->Play();
}

void CarModeManager::GamePause() {
    bb::GameObject* pause = pauseUI.Get();
    // Without a pause window the time scale is left alone too, since IsPaused could not report the
    // pause.
    if (!pause) return;
    const bool show = !pause->activeSelf();
    pause->SetActive(show);
    bb::Time::SetTimeScale(show ? 0.0f : 1.0f);
}

void CarModeManager::StartGameOver() {
    // An empty tank calls this again every frame, so the flag must be set before anything else
    // happens.
    if (gameOverStarted_) return;
    gameOverStarted_ = true;
    StartCoroutine(GameOver());
    isDie = true;
}

bb::Coroutine CarModeManager::GameOver() {
    // Reaching the goal skips the delay; any other end lets the car roll on for that time before
    // moveStop halts it.
    if (!ReachGoal) co_await bb::WaitForSeconds{kGameOverDelay};
    if (CarController* car = carController.Get()) car->moveStop = true;
    SetShown(fuelWarning, false);
    co_await bb::WaitForEndOfFrame{};
    gameStateMarkup =
        ReachGoal ? "<color=#FFFF4C>Game Complete!!</color>" : "<color=#FF4C4C>Game Over</color>";
    if (bb::Text* state = gameStateText.Get()) ShowMarkup(*state, gameStateMarkup);
    SetLabel(moneyEarnedText, "+" + std::to_string(moneyEarned) + " COINS");
    const int d = Distance();
    bb::KeyValueStore& store = bb::Prefs::Store();
    std::optional<int> best = store.TryGetInt(carmode::kKeyBestDistance);
    // TryGetInt tells no record from a record of 0, so a first run counts as a best even at 0 m. A
    // stored 120 is beaten by 121, not by another 120.
    if (!best || *best < d) {
        store.SetInt(carmode::kKeyBestDistance, d);
        store.Flush();
        SetLabel(totaldistanceText, "New Best Distance : " + std::to_string(d) + "m");
    } else {
        SetLabel(totaldistanceText, "Distance : " + std::to_string(d) + "m");
    }
    // Shown last, with its texts already filled in; from here Update stops refreshing the distance
    // label.
    SetShown(gameOverUI, true);
    PlaySound("cameraShutter");
}

void CarModeManager::LoadScene() {
    bb::KeyValueStore& store = bb::Prefs::Store();
    // Saves the coins whether or not the run has ended, then leaves for the menu.
    store.SetInt(carmode::kKeyMoney, totalMoney);
    store.Flush();
    OnBackToMenu();
}

void CarModeManager::Replay() {
    // A finished run keeps what it earned; quitting a run from the pause window forfeits it.
    if (isDie) {
        bb::KeyValueStore& store = bb::Prefs::Store();
        store.SetInt(carmode::kKeyMoney, totalMoney);
        store.Flush();
    }
    // Replay can be pressed in the pause window, where the scale is 0.
    bb::Time::SetTimeScale(1);
    if (bb::Engine* engine = bb::Engine::Current()) engine->LoadScene(kSceneCarMode);
}

void CarModeManager::OnBackToMenu() {
    // A live GUIManager handles the way to the loading screen itself; the direct scene load below
    // is for when there is none.
    if (GUIManager* gui = GUIManager::Instance()) {
        gui->GoToLoading();
        return;
    }
    bb::Time::SetTimeScale(1);
    if (bb::Engine* engine = bb::Engine::Current()) engine->LoadScene(kSceneLoading);
}

void ShowMarkup(bb::Text& label, const std::string& markup) {
    constexpr std::string_view open = "<color=", close = "</color>";
    if (markup.rfind(open, 0) == 0) {
        const size_t end = markup.find('>');
        // In "<color=#FF4C4C>Game Over</color>" the first '>' is at 14 and the closing tag at 24:
        // the colour is the 7 characters from 7, the text the 9 from 15.
        const size_t tail = markup.rfind(close);
        bb::Color colour;
        if (end != std::string::npos && tail != std::string::npos && tail > end &&
            ParseHexColour(markup.substr(open.size(), end - open.size()), colour)) {
            label.color = colour;
            label.SetText(markup.substr(end + 1, tail - end - 1));
            return;
        }
    }
    // Text without the tag, or with a broken tag or colour, is shown as it stands and keeps the
    // label's colour.
    label.SetText(markup);
}

}  // namespace game
