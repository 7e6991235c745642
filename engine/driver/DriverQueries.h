#pragma once
// The queries every run has: store, screen, camera, physics, objects, time, audio, haptics, render.

namespace bb {

class ScriptDriver;
void AddBuiltInQueries(ScriptDriver& driver);

}  // namespace bb
