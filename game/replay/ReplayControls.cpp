/*
 * Builds and runs the bar of buttons and the progress label shown over a replay. Open creates the
 * bar if there is none and refreshes its label, Show rewrites the label from the player's state,
 * and Close destroys the bar. Button clicks, the player's own touches and a script's presses all
 * end in Press, which passes the command to ReplayDirector; the bar itself holds no replay state.
 */
#include "game/replay/ReplayControls.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiImage.h"
#include "game/replay/ReplayDirector.h"
#include "game/replay/ReplayPlayer.h"
#include "game/screens/GUIManager.h"

namespace game {

namespace {

bb::Ref<ReplayControls> instance;
constexpr int kSortingOrder = 30;  // above the popups
// The label counts a flat 60 frames to the second instead of adding up recorded lengths, so frame
// 90 reads 1.5 s however long those frames took.
constexpr float kFrameSeconds = 1.0f / 60.0f;

}  // namespace

ReplayControls* ReplayControls::Instance() {
    ReplayControls* c = instance.Get();
    return c && !c->IsDestroying() ? c : nullptr;
}

void ReplayControls::Open(const ReplayPlayer& player) {
    if (!Instance()) {
        bb::GameObject* go = bb::GameObject::Create("ReplayControls");
        go->layer = GUIManager::kInterfaceLayer;
        bb::RequireRectTransform(*go);
        go->AddComponent<bb::Canvas>()->sortingOrder = kSortingOrder;
        // Recorded touches go to the game under the controls, as they did when recorded.
        go->AddComponent<bb::CanvasGroup>()->blocksRaycasts = false;
        // A replay begins by loading its map, and the bar has to outlive that scene change.
        if (bb::Engine* engine = bb::Engine::Current()) engine->DontDestroyOnLoad(go);
        instance = go->AddComponent<ReplayControls>();
        instance->Build();
    }
    Instance()->Show(player);
}

void ReplayControls::Close() {
    if (ReplayControls* c = Instance()) bb::Destroy(c->gameObject());
    instance.Reset();
}

void ReplayControls::Build() {
    bb::GameObject* bar = bb::CreateUiObject("Bar", &transform(), "top");
    auto& barRect = *bar->GetComponent<bb::RectTransform>();
    barRect.SetAnchoredPosition({0, -20});
    barRect.SetSizeDelta({1240, 110});
    bb::AddImage(*bar, "panel")->color = bb::Color{0.08f, 0.09f, 0.12f, 0.82f};
    bb::GameObject* label = bb::CreateUiObject("ReplayLabel", &bar->transform(), "left");
    auto& labelRect = *label->GetComponent<bb::RectTransform>();
    labelRect.SetAnchoredPosition({30, 0});
    labelRect.SetSizeDelta({480, 90});
    label_ = bb::AddText(*label, "REPLAY");
    label_->fontSize = 34;
    label_->alignment = bb::TextAnchor::MiddleLeft;
    const std::pair<const char*, const char*> buttons[] = {
        {kPlay, "1x"}, {kFast, "2x"}, {kStep, "FRAME"}, {kLeave, "LEAVE"}};
    // Buttons 160 wide stand 172 apart, at 540, 712, 884 and 1056, which leaves gaps of 12 on the
    // 1240 wide bar.
    float x = 540;
    for (auto [name, text] : buttons) {
        bb::GameObject* b = bb::CreateUiObject(name, &bar->transform(), "left");
        auto& rect = *b->GetComponent<bb::RectTransform>();
        rect.SetAnchoredPosition({x, 0});
        rect.SetSizeDelta({160, 84});
        bb::AddImage(*b, "primary");
        // A button the interface lists; the player's touches reach it through HandleTouches.
        b->AddComponent<bb::Button>()->onClick.AddListener([name = std::string(name)] {
            // A click that arrives while a replay frame runs comes from recorded input, so it is
            // dropped; otherwise the recording could work its own controls.
            ReplayDirector* d = ReplayDirector::Instance();
            if (d && !d->insideReplayFrame()) Press(name);
        });
        bb::GameObject* t = bb::CreateUiObject("Label", &b->transform(), "stretch");
        bb::AddText(*t, text, "button")->fontSize = 34;
        buttons_.emplace_back(name, &rect);
        x += 172;
    }
}

// Returns true when a replay runs and the name is one of the four controls, which tells the
// driver's press handler that the press is dealt with.
bool ReplayControls::Press(const std::string& name) {
    ReplayDirector* d = ReplayDirector::Instance();
    if (!d || !d->replaying()) return false;
    if (name == kPlay) {
        d->SetSpeed(1);
    } else if (name == kFast) {
        d->SetSpeed(2);
    } else if (name == kStep) {
        d->StepFrame();
    } else if (name == kLeave) {
        d->Leave();
    } else {
        return false;
    }
    return true;
}

void ReplayControls::Show(const ReplayPlayer& player) {
    bb::Text* label = label_.Get();
    if (!label) return;
    char text[96];
    // The order of the tests decides the text: leaving and catching up run many frames at once
    // whatever speed is set, so they come before the speeds. Frame 90 of 600 at 2x gives "REPLAY
    // 2x  1.5 / 10.0 s".
    const char* mode = player.state() == ReplayState::Leaving ? "LEAVING"
                       : player.catchingUp()                      ? "CATCHING UP"
                       : player.state() == ReplayState::Loading ? "REPLAY"
                       : player.speed() == ReplayPlayer::kStepped ? "REPLAY  FRAME"
                       : player.speed() == 2                      ? "REPLAY  2x"
                                                                  : "REPLAY  1x";
    std::snprintf(text, sizeof text, "%s  %.1f / %.1f s", mode, player.frame() * kFrameSeconds,
                  player.frameCount() * kFrameSeconds);
    label->SetText(text);
}

void ReplayControls::HandleTouches(const bb::InputFrame& player) {
    for (const bb::Touch& touch : player.touches) {
        // Held or moving touches are skipped, so one tap on FRAME asks for one step and not one
        // per frame of contact.
        if (touch.phase != bb::TouchPhase::Began) continue;
        for (auto& [name, rect] : buttons_)
            if (bb::RectTransform* r = rect.Get(); r && bb::RectangleContainsScreenPoint(*r, touch.position)) Press(name);
    }
}

}  // namespace game
