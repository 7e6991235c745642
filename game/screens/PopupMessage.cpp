#include "game/screens/PopupMessage.h"

#include "engine/ui/Text.h"
#include "game/pools/PoolExtension.h"

namespace game {

void PopupMessage::Reflect(bb::TypeBuilder<PopupMessage>& t) {
    t.Base<PopupBase>()
        .Field("Caption", &PopupMessage::Caption)
        .Field("DelayNormal", &PopupMessage::DelayNormal);
}

PopupMessage* PopupMessage::Create(const std::string& value, bb::Color color, float Delay) {
    if (PopupMessage* old = instance.Get(); old && !old->IsDestroying()) {
        // The old message leaves the lists now and its copy goes a moment later. The wait is its
        // own, not the scene's pool manager's, so a scene change in between cannot strand it.
        old->StopAllCoroutines();
        old->MarkClosed();
        old->StartCoroutine(old->ReturnAfter(kReplaceDelay));
    }
    instance.Reset();
    return CreateSingle<PopupMessage>(instance, kPopupName,
                                      [&](PopupMessage& p) { p.Init(value, color, Delay); });
}

void PopupMessage::Init(const std::string& value, bb::Color color, float Delay) {
    text_ = value;
    if (bb::Text* caption = Caption.Get()) {
        caption->SetText(value);
        caption->color = color;
    }
    MakePopupToTop();
    StartCoroutine(CloseAfter(Delay > 0 ? Delay : DelayNormal));
}

bb::Coroutine PopupMessage::ReturnAfter(float seconds) {
    co_await bb::WaitForSeconds{seconds};
    Despawn(gameObject());
}

bb::Coroutine PopupMessage::CloseAfter(float seconds) {
    co_await bb::WaitForSeconds{seconds};
    OnCloseBtnClick();
}

}  // namespace game
