/*
 * Reads the current Input's shortcut flags each update and turns them into a quit request, a time
 * scale or a scene reload; without an Input or an Engine it does nothing.
 */
#include "engine/driver/TestSceneControls.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace bb {

void TestSceneControls::Reflect(TypeBuilder<TestSceneControls>& t) {
    t.Base<Component>();
    t.Field("slowMotionScale", &TestSceneControls::slowMotionScale);
}

void TestSceneControls::Update() {
    Input* input = Input::Current();
    Engine* engine = Engine::Current();
    if (!input || !engine) return;
    if (input->GetShortcut(Shortcut::Back)) input->RequestQuit();
    // Resuming sets 1, even if slow motion was on before the pause.
    if (input->GetShortcut(Shortcut::Pause)) Time::SetTimeScale(Time::timeScale() == 0 ? 1 : 0);
    if (input->GetShortcut(Shortcut::SlowMotion))
        Time::SetTimeScale(Time::timeScale() == slowMotionScale ? 1 : slowMotionScale);
    if (input->GetShortcut(Shortcut::Clear)) engine->LoadScene(engine->activeSceneName());
}

}  // namespace bb
