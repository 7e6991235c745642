/*
 * Keeps a graphic's colour and runtime tint and sets up its drawing, while subclasses supply the
 * shapes through Populate. Update moves tint_ along a running fade, and FinalColor multiplies it
 * in.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace bb {

RectTransform& Graphic::rectTransform() const {
    return RequireRectTransform(*gameObject());
}

void Graphic::Awake() {
    RequireRectTransform(*gameObject());
}

void Graphic::SetTint(Color tint) {
    tint_ = tint;
    // Zero duration marks "no fade", so a direct tint also cancels a running one.
    fadeDuration_ = 0;
}

void Graphic::CrossFadeTint(Color target, float duration) {
    if (duration <= 0 || !isActiveAndEnabled()) {
        SetTint(target);
        return;
    }
    // Starting from the current tint lets a new fade take over halfway without a jump.
    fadeFrom_ = tint_;
    fadeTo_ = target;
    fadeTime_ = 0;
    fadeDuration_ = duration;
}

void Graphic::Update() {
    if (fadeDuration_ <= 0) return;
    fadeTime_ += Time::unscaledDeltaTime();
    float t = Clamp01(fadeTime_ / fadeDuration_);
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, t);
    if (t >= 1) fadeDuration_ = 0;
}

Color Graphic::FinalColor(float groupAlpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

void Graphic::Draw(UiMesh& mesh, const UiDrawContext& context) {
    mesh.SetTransform(transform().LocalToWorld());
    Populate(mesh, context);
}

bool Graphic::HitTest(Vec2 world) const {
    return rectTransform().ContainsWorldPoint(world);
}

}  // namespace bb
