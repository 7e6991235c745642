/*
 * Runs a timed loading bar and then hands over to the main menu. Init starts the icon's jump and,
 * when a connection exists, two tweens in a row that pass each new fill through ShowFill to the
 * image and the label. The end of the second tween and the offline path both leave through
 * OnCloseBtnClick, which opens the menu. The tweens carry the popup as their target, so OnCleanUp
 * can stop them together.
 */
#include "game/screens/PopupLoading.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/screens/ScreenLoading.h"
#include "game/services/NetworkReachability.h"

namespace game {

void PopupLoading::Reflect(bb::TypeBuilder<PopupLoading>& t) {
    t.Base<PopupBase>()
        .Field("loadingProgress", &PopupLoading::loadingProgress)
        .Field("Icon", &PopupLoading::Icon)
        .Field("text", &PopupLoading::text)
        .Field("ease", &PopupLoading::ease)
        .Field("size", &PopupLoading::size)
        .Field("unitSize", &PopupLoading::unitSize)
        .Field("jumpDistance", &PopupLoading::jumpDistance)
        .Field("jumpSeconds", &PopupLoading::jumpSeconds);
}

PopupLoading* PopupLoading::Create() {
    return CreateSingle<PopupLoading>(instance, kPopupName, [](PopupLoading& p) { p.Init(); });
}

std::string PopupLoading::LabelFor(float fill) {
    // Rounding instead of cutting keeps float error out of the label: 0.29f is slightly below
    // 0.29, and a plain cast would show 28%. An exact half such as 0.625 gives 62.5 and shows 62%.
    long percent = static_cast<long>(std::nearbyint(static_cast<double>(fill) * 100.0));
    return "Loading..." + std::to_string(percent) + "%";
}

void PopupLoading::Init() {
    StartJump();
    if (!NetworkReachability::IsConnected()) {
        bb::LogInfo("PopupLoading Check internet connection!");
        OnCloseBtnClick();
        return;
    }
    if (bb::Text* label = text.Get()) label->SetText("Loading...0%");
    RunBar();
}

void PopupLoading::StartJump() {
    bb::Transform* icon = Icon.Get();
    if (!icon) return;
    // One arc per loop, there and back again: x moves evenly, y follows a parabola of height `size`.
    // An interface icon moves by its anchored position, so the jump keeps its place on any screen.
    bb::Ref<bb::RectTransform> rect(icon->gameObject()->GetComponent<bb::RectTransform>());
    bb::Ref<bb::Transform> target(icon);
    bb::Vec3 from = rect ? bb::Vec3{rect->anchoredPosition(), 0} : icon->localPosition();
    // With the default fields the jump spans 1.8 * 100 = 180 across and 1.2 * 100 = 120 up.
    float dx = jumpDistance * unitSize, height = size * unitSize;
    jump_ = bb::Engine::Current()
                ->tweens()
                .Add(jumpSeconds,
                     [rect, target, from, dx, height](float t, int) {
                         // The arc is 0 at t = 0 and t = 1 and reaches 1 at t = 0.5, so halfway
                         // the icon stands at from + (90, 120) with the defaults.
                         float arc = 4 * t * (1 - t);
                         bb::Vec2 p{from.x + dx * t, from.y + height * arc};
                         if (bb::RectTransform* r = rect.Get())
                             r->SetAnchoredPosition(p);
                         else if (bb::Transform* tr = target.Get())
                             tr->SetLocalPosition({p, from.z});
                     })
                .SetEase(static_cast<bb::Ease>(ease))
                .SetLoops(-1, bb::LoopType::Yoyo)
                .SetTarget(this);
}

void PopupLoading::ShowFill(float fill) {
    if (bb::UiImage* bar = loadingProgress.Get()) bar->fillAmount = fill;
    if (bb::Text* label = text.Get()) label->SetText(LabelFor(fill));
}

void PopupLoading::RunBar() {
    bb::UiImage* bar = loadingProgress.Get();
    float start = bar ? bar->fillAmount : 0;
    bb::Ref<PopupLoading> self(this);
    // The fill is kept in a shared float, not read back from the image, so the label still counts
    // when there is no bar. Both tweens use it, hence the second goes on from 0.62 where the first
    // ended.
    auto fill = std::make_shared<float>(start);
    auto get = [fill] { return *fill; };
    auto set = [fill, self](float v) {
        *fill = v;
        if (PopupLoading* p = self.Get()) p->ShowFill(v);
    };
    bar_ = bb::TweenFloat(get, set, kFirstStop, kFirstSeconds)
               .SetEase(bb::Ease::Linear)
               .SetTarget(this)
               .OnComplete([self, get, set] {
                   PopupLoading* p = self.Get();
                   // The callbacks hold a Ref and not a bare pointer, so a popup that is gone by
                   // then simply ends the chain.
                   if (!p) return;
                   p->bar_ = bb::TweenFloat(get, set, 1.0f, kLastSeconds)
                                 .SetEase(bb::Ease::Linear)
                                 .SetTarget(p)
                                 .OnComplete([self] {
                                     PopupLoading* done = self.Get();
                                     if (!done) return;
                                     if (bb::Text* label = done->text.Get()) label->SetText("Loading...100%");
                                     done->OnCloseBtnClick();
                                 });
               });
}

void PopupLoading::OnCleanUp() {
    // The jump loops without end, so this is what stops it.
    bb::Engine::Current()->tweens().Kill(this);
}

void PopupLoading::OnCloseBtnClick() {
    PopupBase::OnCloseBtnClick();
    ScreenLoading::OpenMainMenu();
}

}  // namespace game
