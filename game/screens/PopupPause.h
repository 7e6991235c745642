#pragma once
// The pause window: the backdrop darkens and the header and panel slide in (in real time), the
// game stops; closing it always resumes at time scale 1.
#include <functional>
#include <string>

#include "game/screens/PopupBase.h"

namespace bb {
class UiImage;
}

namespace game {

class PopupPause : public PopupBase {
    BB_COMPONENT(PopupPause)
public:
    static constexpr const char* kPopupName = "PopupPause";
    static constexpr float kDeepAlpha = 0.65f;
    static inline bb::Ref<PopupPause> instance;

    static void Reflect(bb::TypeBuilder<PopupPause>& t);
    static PopupPause* Create();

    bb::Ref<bb::Transform> HeaderPivot, BgPivot, Header, Bg;
    bb::Ref<bb::UiImage> Deep;
    float Duration = 0.25f;

    void Init();
    void OnCloseBtnClick() override;
    void OnCleanUp() override;
    void OnBackToMenu();
    // The saved-scenes window over the pause window, to save the world or to load one.
    void OnSaveScene();
    void OnLoadScene();
    // Opens that window (set by the saved-scenes module, which lives above the screens).
    static inline std::function<void(bool saving)> OpenScenes;
    // Replays the recent play (set by the replays module); "" or why it cannot.
    void OnReplay();
    static inline std::function<std::string()> StartReplay;
};

}  // namespace game
