/*
 * Passes an on/off event on to one bool parameter of an animator. The parameter is looked up by
 * name, and without an animator the call does nothing.
 */
#include "game/figures/AnimatorEditorExtension.h"

#include "engine/animation/Animator.h"

namespace game {

void AnimatorEditorExtension::Reflect(bb::TypeBuilder<AnimatorEditorExtension>& t) {
    t.Base<bb::Component>();
    t.Field("animator", &AnimatorEditorExtension::animator);
    t.Field("ActiveName", &AnimatorEditorExtension::ActiveName);
    t.Method("OnActive", &AnimatorEditorExtension::OnActive);
}

void AnimatorEditorExtension::OnActive(bool act) {
    if (bb::Animator* a = animator.Get()) a->SetBool(ActiveName, act);
}

}  // namespace game
