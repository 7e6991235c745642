#pragma once
// Base of everything the interface draws (images, texts). A graphic fills its RectTransform, is
// tinted by `color` times a runtime tint (selectable states, fades) times the alpha of the canvas
// groups above it, and answers touches inside its rectangle when raycastTarget is on.
#include "engine/core/Reflection.h"
#include "engine/ui/UiMesh.h"

namespace bb {

class RectTransform;

struct UiDrawContext {
    float scaleFactor = 1;  // output pixels per canvas unit
    float alpha = 1;        // canvas groups above
};

class Graphic : public Component {
    BB_COMPONENT(Graphic)
public:
    static void Reflect(TypeBuilder<Graphic>& t) {
        t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

    Color color;
    bool raycastTarget = true;

    RectTransform& rectTransform() const;

    // Runtime multiplier of the colour; CrossFade eases it there in real time (0 s: at once).
    Color tint() const { return tint_; }
    void SetTint(Color tint);
    void CrossFadeTint(Color target, float duration);
    // colour * tint * alpha of the canvas groups.
    Color FinalColor(float groupAlpha) const;

    // Adds this graphic's shapes to the mesh, in its local space (the mesh transform is set).
    void Draw(UiMesh& mesh, const UiDrawContext& context);
    // Whether a touch at the world point (output pixels from the bottom-left) lands on it.
    virtual bool HitTest(Vec2 world) const;

    void Awake() override;
    void Update() override;

protected:
    virtual void Populate(UiMesh& mesh, const UiDrawContext& context) = 0;

private:
    Color tint_;
    Color fadeFrom_, fadeTo_;
    float fadeTime_ = 0, fadeDuration_ = 0;
};

}  // namespace bb
