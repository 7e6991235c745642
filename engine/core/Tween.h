#pragma once
// Value animations: floats, ints, colours, positions and scales over a duration, with easing, loops,
// completion/step/stop handlers, in game time or real time. "Stop all tweens of an object" is
// TweenManager::Kill(target).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace bb {

class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine,
                  InOutSine, InBack, OutBack, OutBounce, OutElastic };
enum class LoopType { Restart, Yoyo, Incremental };

float Evaluate(Ease ease, float t);

struct TweenState;

// Handle to a running animation; copies refer to the same animation.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}

    Tween& SetEase(Ease ease);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 loops forever
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetDelay(float seconds);
    Tween& SetTarget(Object* target);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Stops it; with complete, it jumps to its end and its completion handler runs first.
    // The stop (kill) handler runs either way, once.
    void Kill(bool complete = false);
    bool IsActive() const;    // not killed and not finished
    bool IsComplete() const;  // reached its end
    float Elapsed() const;    // seconds into the current loop
    float Duration() const;
    explicit operator bool() const { return static_cast<bool>(state_); }
    bool operator==(const Tween& o) const { return state_ == o.state_; }

private:
    std::shared_ptr<TweenState> state_;
};

struct TweenState {
    float duration = 0;
    float elapsed = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool hasTarget = false;
    Ref<Object> target;
    std::function<void(float t, int loop)> apply;  // eased progress 0..1 (yoyo already folded in)
    std::function<void()> onComplete, onUpdate, onKill;
    bool finished = false;
    bool killed = false;
};

// Runs every animation of the engine. One per engine.
class TweenManager {
public:
    Tween Add(float duration, std::function<void(float t, int loop)> apply);
    void Update(float scaledDelta, float unscaledDelta);
    // Stops every animation whose target is this object (or a component of this game object).
    int Kill(const Object* target, bool complete = false);
    bool IsTweening(const Object* target) const;
    void KillAll();
    size_t ActiveCount() const;

private:
    static bool Targets(const TweenState& s, const Object* target);
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

// Typed helpers, all in the running engine's manager.
Tween TweenFloat(std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween TweenInt(std::function<int()> get, std::function<void(int)> set, int to, float duration);
Tween TweenColor(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
Tween TweenVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
Tween TweenMove(Transform& transform, Vec3 to, float duration);        // world position
Tween TweenLocalMove(Transform& transform, Vec3 to, float duration);   // local position
Tween TweenScale(Transform& transform, Vec3 to, float duration);       // local scale
Tween TweenRotate(Transform& transform, float toDegrees, float duration);  // local angle

}  // namespace bb
