#pragma once
// The steps every run has: frames, seconds, scene, tap, drag, press, key, timescale, query,
// screenshot.

namespace bb {

class ScriptDriver;
void AddBuiltInSteps(ScriptDriver& driver);

}  // namespace bb
