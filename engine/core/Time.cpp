/*
 * Answers the static clock calls from the current engine's TimeState, or from one shared fallback
 * while no engine exists.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace bb {

namespace {
TimeState& State() {
    static TimeState fallback;  // before any engine exists
    Engine* e = Engine::Current();
    return e ? e->time() : fallback;
}
}  // namespace

float Time::deltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::timeScale() { return State().timeScale; }
// A negative scale becomes 0, so scaled time can stop but not run backwards. Without an engine
// this changes the fallback.
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
float Time::time() { return static_cast<float>(State().time); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
long Time::frameCount() { return State().frameCount; }

}  // namespace bb
