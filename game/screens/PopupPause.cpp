/*
 * Freezes the game behind a window and lets it run again on close. Init starts the fade and the
 * slides and then pauses, through GUIManager if there is one and by the time scale if not;
 * OnCloseBtnClick undoes the pause the same way. The scene and replay buttons call hooks that
 * other modules fill in, and an unset hook is tolerated.
 */
#include "game/screens/PopupPause.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PopupMessage.h"

namespace game {

namespace {

// SetUpdate(true) keeps the slide moving at time scale 0, which Init sets right after starting it.
// OutBack runs a little past the pivot before settling.
void SlideTo(bb::Transform* moving, bb::Transform* pivot, float seconds) {
    if (!moving || !pivot) return;
    bb::TweenMove(*moving, pivot->position(), seconds)
        .SetEase(bb::Ease::OutBack)
        .SetUpdate(true)
        .SetTarget(moving);
}

}  // namespace

void PopupPause::Reflect(bb::TypeBuilder<PopupPause>& t) {
    t.Base<PopupBase>()
        .Field("HeaderPivot", &PopupPause::HeaderPivot)
        .Field("BgPivot", &PopupPause::BgPivot)
        .Field("Header", &PopupPause::Header)
        .Field("Bg", &PopupPause::Bg)
        .Field("Deep", &PopupPause::Deep)
        .Field("Duration", &PopupPause::Duration)
        .Method("OnBackToMenu", &PopupPause::OnBackToMenu)
        .Method("OnSaveScene", &PopupPause::OnSaveScene)
        .Method("OnLoadScene", &PopupPause::OnLoadScene)
        .Method("OnReplay", &PopupPause::OnReplay);
}

PopupPause* PopupPause::Create() {
    return CreateSingle<PopupPause>(instance, kPopupName, [](PopupPause& p) { p.Init(); });
}

void PopupPause::Init() {
    bb::Canvas::ForceUpdateCanvases();  // the pivots' places are needed now, before this frame's layout
    if (bb::UiImage* deep = Deep.Get()) {
        bb::Ref<bb::UiImage> ref(deep);
        // The fade starts from the image's present alpha and ends at 0.65. The Ref covers an image
        // destroyed before the tween ends.
        bb::TweenFloat([ref] { return ref ? ref->color.a : 0.0f; },
                       [ref](float a) {
                           if (bb::UiImage* d = ref.Get()) d->color.a = a;
                       },
                       kDeepAlpha, Duration)
            .SetUpdate(true)
            .SetTarget(deep);
    }
    SlideTo(Header.Get(), HeaderPivot.Get(), Duration);
    SlideTo(Bg.Get(), BgPivot.Get(), Duration);
    if (GUIManager* gui = GUIManager::Instance())
        gui->PauseGame();
    else
        bb::Time::SetTimeScale(0);
}

void PopupPause::OnCleanUp() {
    bb::TweenManager& tweens = bb::Engine::Current()->tweens();
    // Init's tweens are targeted at the moved objects and not at the popup, so each one has to be
    // killed by its own object.
    for (bb::Object* o : {static_cast<bb::Object*>(Deep.Get()), static_cast<bb::Object*>(Header.Get()),
                          static_cast<bb::Object*>(Bg.Get())})
        if (o) tweens.Kill(o);
}

void PopupPause::OnCloseBtnClick() {
    if (GUIManager* gui = GUIManager::Instance())
        gui->ResumeGame();
    else
        bb::Time::SetTimeScale(1);
    PopupBase::OnCloseBtnClick();
}

void PopupPause::OnSaveScene() {
    if (OpenScenes) OpenScenes(true);
}

void PopupPause::OnLoadScene() {
    if (OpenScenes) OpenScenes(false);
}

void PopupPause::OnReplay() {
    // An unset hook yields an error text like a failed replay does; an empty string means the
    // replay started and no message is shown.
    const std::string error = StartReplay ? StartReplay() : std::string("replays are not available");
    if (!error.empty()) PopupMessage::Create(error, bb::Color{1, 1, 1, 1});
}

void PopupPause::OnBackToMenu() {
    if (GUIManager* gui = GUIManager::Instance()) gui->GoToLoading();
    // Closing also ends the pause, so the game does not stay frozen on the way to the menu.
    OnCloseBtnClick();
}

}  // namespace game
