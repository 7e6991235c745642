/*
 * Steps timed animations and writes their eased progress into values through callbacks. A typed
 * helper wraps a getter, a setter and an end value into an apply function; the manager keeps it in
 * a shared state and returns a handle whose setters change that same state. Update advances delay
 * and elapsed time, applies the progress, counts loops and then drops killed entries. Killing
 * through a handle or by target only marks the state, so entries can stay listed until the next
 * Update and readers must test the killed flag.
 */
#include "engine/core/Tween.h"

#include <cmath>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace bb {

// Maps progress 0..1 to eased progress. Input is clamped, but the result may leave 0..1 for the
// back and elastic curves.
float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            // Pulls back before it advances: t = 0.5 gives about -0.088. OutBack is the mirror
            // case and reaches about 1.088 there.
            return c3 * t * t * t - c1 * t * t;
        }
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        }
        case Ease::OutBounce: {
            // Four parabolas that meet at 1; the later ones dip to 0.75, 0.9375 and 0.984375, so
            // each bounce is smaller.
            const float n1 = 7.5625f, d1 = 2.75f;
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
            if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
        case Ease::OutElastic: {
            // The formula gives about 1.0005 at t = 1, so both ends are returned exactly.
            if (t == 0 || t == 1) return t;
            const float c4 = (2 * kPi) / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
    }
    return t;
}

// On an empty handle the setters do nothing, so chaining still works.
Tween& Tween::SetEase(Ease ease) { if (state_) state_->ease = ease; return *this; }
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (state_) { state_->loops = loops; state_->loopType = type; }
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) { if (state_) state_->unscaled = unscaledTime; return *this; }
Tween& Tween::SetDelay(float seconds) { if (state_) state_->delay = seconds; return *this; }
Tween& Tween::SetTarget(Object* target) {
    // The flag tells a tween that was given no target from one whose target has gone; Update stops
    // only the latter.
    if (state_) { state_->target = target; state_->hasTarget = target != nullptr; }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) { if (state_) state_->onComplete = std::move(fn); return *this; }
Tween& Tween::OnUpdate(std::function<void()> fn) { if (state_) state_->onUpdate = std::move(fn); return *this; }
Tween& Tween::OnKill(std::function<void()> fn) { if (state_) state_->onKill = std::move(fn); return *this; }

namespace {
void Finish(TweenState& s, bool complete) {
    if (s.killed) return;
    // Set before the handlers run, so a handler that kills the same tween again returns at once
    // and onKill runs once.
    s.killed = true;
    if (complete && !s.finished) {
        s.finished = true;
        // Jumps to where the last loop would end. A yoyo with 2 loops goes out and back, so it
        // ends at 0; with 3 it ends at 1.
        if (s.apply) s.apply(s.loopType == LoopType::Yoyo && s.loops % 2 == 0 ? 0.0f : 1.0f, s.loops - 1);
        if (s.onComplete) s.onComplete();
    }
    if (s.onKill) s.onKill();
}
}  // namespace

void Tween::Kill(bool complete) { if (state_) Finish(*state_, complete); }
bool Tween::IsActive() const { return state_ && !state_->killed; }
bool Tween::IsComplete() const { return state_ && state_->finished; }
float Tween::Elapsed() const { return state_ ? state_->elapsed : 0; }
float Tween::Duration() const { return state_ ? state_->duration : 0; }

// Nothing is applied until Update reaches the new entry, so settings chained onto the returned
// handle still count for the first step.
Tween TweenManager::Add(float duration, std::function<void(float, int)> apply) {
    auto s = std::make_shared<TweenState>();
    s->duration = duration;
    s->apply = std::move(apply);
    tweens_.push_back(s);
    return Tween(s);
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    // Tweens added by callbacks during this pass lie beyond count and wait for the next Update.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer, because a callback that adds a tween may reallocate the vector.
        std::shared_ptr<TweenState> s = tweens_[i];
        if (s->killed) continue;
        if (s->hasTarget && !s->target) {  // its object is gone: stop quietly
            // Marked directly instead of through Finish, so onKill does not run either.
            s->killed = true;
            continue;
        }
        float dt = s->unscaled ? unscaledDelta : scaledDelta;
        if (s->delay > 0) {
            s->delay -= dt;
            if (s->delay > 0) continue;
            // The time left over after the delay goes into the animation: delay 0.1 with a step of
            // 0.25 starts it at 0.15.
            dt = -s->delay;
            s->delay = 0;
        }
        s->elapsed += dt;
        bool loopEnded = s->elapsed >= s->duration;
        // A duration of 0 counts as full progress, which avoids the division and ends the loop in
        // this step.
        float t = s->duration > 0 ? std::min(s->elapsed / s->duration, 1.0f) : 1.0f;
        // Every second yoyo loop runs from 1 down to 0, with the easing applied to the reversed
        // progress.
        bool backwards = s->loopType == LoopType::Yoyo && s->loopsDone % 2 == 1;
        float eased = Evaluate(s->ease, backwards ? 1 - t : t);
        if (s->apply) s->apply(eased, s->loopsDone);
        if (s->onUpdate) s->onUpdate();
        // apply or onUpdate may have killed the tween; it must then not count a loop or complete.
        if (!loopEnded || s->killed) continue;
        ++s->loopsDone;
        // A negative loop count never ends; 0 ends after one loop, just like 1.
        if (s->loops >= 0 && s->loopsDone >= s->loops) {
            // Set before onComplete, so a Kill with complete from inside that handler does not
            // complete it a second time.
            s->finished = true;
            if (s->onComplete) s->onComplete();
            Finish(*s, false);
        } else {
            // Keeps the surplus so that loops do not drift: elapsed 1.25 with duration 1 starts
            // the next loop at 0.25.
            s->elapsed = s->duration > 0 ? std::fmod(s->elapsed, s->duration) : 0;
        }
    }
    // Removed only after the pass, so the indexes above stay in step with the list.
    std::erase_if(tweens_, [](const auto& s) { return s->killed; });
}

bool TweenManager::Targets(const TweenState& s, const Object* target) {
    if (!s.hasTarget || !target) return false;
    const Object* t = s.target.Get();
    if (t == target) return true;
    // Lets a game object stop tweens aimed at one of its components, such as those TweenMove makes
    // for a Transform.
    if (auto* c = dynamic_cast<const Component*>(t)) return c->gameObject() == target;
    return false;
}

int TweenManager::Kill(const Object* target, bool complete) {
    int n = 0;
    // Handlers run by Finish may add tweens, so the loop walks a copy; tweens added meanwhile are
    // not stopped by this call.
    auto snapshot = tweens_;
    for (auto& s : snapshot)
        if (!s->killed && Targets(*s, target)) {
            Finish(*s, complete);
            ++n;
        }
    return n;
}

bool TweenManager::IsTweening(const Object* target) const {
    for (auto& s : tweens_)
        if (!s->killed && Targets(*s, target)) return true;
    return false;
}

void TweenManager::KillAll() {
    auto snapshot = tweens_;
    // Stops without completing: onKill runs, onComplete does not.
    for (auto& s : snapshot) Finish(*s, false);
    tweens_.clear();
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (auto& s : tweens_) n += s->killed ? 0 : 1;
    return n;
}

namespace {
// Builds the apply function shared by the typed helpers. An engine must be running, since its
// manager receives the tween.
template <class T, class LerpFn>
Tween TweenValue(std::function<T()> get, std::function<void(T)> set, T to, float duration, LerpFn lerp) {
    // The start value is read on the first step, so a tween created now starts from the value then.
    auto from = std::make_shared<std::optional<T>>();
    // The start value sits behind a shared pointer because the lambda's own captures are const. It
    // is read once, so later loops begin from the same value.
    return Engine::Current()->tweens().Add(duration, [=](float t, int) {
        if (!*from) *from = get();
        set(lerp(**from, to, t));
    });
}
}  // namespace

Tween TweenFloat(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return TweenValue<float>(std::move(get), std::move(set), to, duration,
                             [](float a, float b, float t) { return Lerp(a, b, t); });
}
Tween TweenInt(std::function<int()> get, std::function<void(int)> set, int to, float duration) {
    return TweenValue<int>(std::move(get), std::move(set), to, duration, [](int a, int b, float t) {
        // Rounds to the nearest whole number rather than cutting off: halfway from 0 to 3 is 1.5
        // and gives 2.
        return static_cast<int>(std::lround(Lerp(static_cast<float>(a), static_cast<float>(b), t)));
    });
}
Tween TweenColor(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
    return TweenValue<Color>(std::move(get), std::move(set), to, duration, &Color::Lerp);
}
Tween TweenVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
    return TweenValue<Vec3>(std::move(get), std::move(set), to, duration, &Vec3::Lerp);
}
Tween TweenMove(Transform& tr, Vec3 to, float duration) {
    // The callbacks hold a Ref and test it before use, while SetTarget lets Update end the tween
    // once the transform is gone.
    Ref<Transform> ref(&tr);
    return TweenVec3([ref] { return ref ? ref->position() : Vec3{}; },
                     [ref](Vec3 v) { if (ref) ref->SetPosition(v); }, to, duration)
        .SetTarget(&tr);
}
Tween TweenLocalMove(Transform& tr, Vec3 to, float duration) {
    Ref<Transform> ref(&tr);
    return TweenVec3([ref] { return ref ? ref->localPosition() : Vec3{}; },
                     [ref](Vec3 v) { if (ref) ref->SetLocalPosition(v); }, to, duration)
        .SetTarget(&tr);
}
Tween TweenScale(Transform& tr, Vec3 to, float duration) {
    Ref<Transform> ref(&tr);
    return TweenVec3([ref] { return ref ? ref->localScale() : Vec3{}; },
                     [ref](Vec3 v) { if (ref) ref->SetLocalScale(v); }, to, duration)
        .SetTarget(&tr);
}
// Goes straight through the numbers, not the shorter way round: 350 to 10 turns back by 340
// degrees, while 350 to 370 turns on by 20.
Tween TweenRotate(Transform& tr, float toDegrees, float duration) {
    Ref<Transform> ref(&tr);
    return TweenFloat([ref] { return ref ? ref->localRotation() : 0.0f; },
                      [ref](float v) { if (ref) ref->SetLocalRotation(v); }, toDegrees, duration)
        .SetTarget(&tr);
}

}  // namespace bb
