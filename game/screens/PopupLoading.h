#pragma once
// The loading bar of the first start: the fill grows to 0.62 in 4 s and to 1 in 1 s more, the
// label counts the percent, a figure jumps back and forth above it; then the main menu opens.
// Without a network connection the bar is skipped.
#include "engine/core/Tween.h"
#include "game/screens/PopupBase.h"

namespace bb {
class Text;
class UiImage;
}  // namespace bb

namespace game {

class PopupLoading : public PopupBase {
    BB_COMPONENT(PopupLoading)
public:
    static constexpr const char* kPopupName = "PopupLoading";
    static constexpr float kFirstStop = 0.62f;
    static constexpr float kFirstSeconds = 4;
    static constexpr float kLastSeconds = 1;
    static inline bb::Ref<PopupLoading> instance;

    static void Reflect(bb::TypeBuilder<PopupLoading>& t);
    static PopupLoading* Create();

    bb::Ref<bb::UiImage> loadingProgress;  // the fill image
    bb::Ref<bb::Transform> Icon;           // the jumping figure
    bb::Ref<bb::Text> text;
    int ease = static_cast<int>(bb::Ease::InOutSine);
    float size = 1.2f;     // jump height in units
    float unitSize = 100;  // canvas units per unit of the jump
    float jumpDistance = 1.8f;
    float jumpSeconds = 2;

    void Init();
    void OnCloseBtnClick() override;
    void OnCleanUp() override;

    // "Loading...{0}%" for a fill amount, rounded to the nearest percent (halves to even).
    static std::string LabelFor(float fill);

private:
    void StartJump();
    void RunBar();
    void ShowFill(float fill);
    bb::Tween jump_, bar_;
};

}  // namespace game
