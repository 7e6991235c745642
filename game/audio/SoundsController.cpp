/*
 * Plays a named sound through AudioManager behind a cooldown that Update counts up and PlaySound
 * resets.
 */
#include "game/audio/SoundsController.h"

#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"

namespace game {

void SoundsController::Reflect(bb::TypeBuilder<SoundsController>& t) {
    t.Field("CodeName", &SoundsController::CodeName)
        .Field("StatAwake", &SoundsController::StatAwake)
        .Field("Duration", &SoundsController::Duration)
        .Field("CurDuration", &SoundsController::CurDuration)
        .Field("isReadyPlay", &SoundsController::isReadyPlay)
        .Method("PlaySound", &SoundsController::PlaySound);
}

void SoundsController::Start() {
    if (StatAwake) PlaySound();
}

void SoundsController::Update() {
    // Readiness comes one frame after the time is reached: with Duration 1 and frames of 0.5 s,
    // two frames add up and the third sets the flag.
    if (CurDuration >= Duration)
        isReadyPlay = true;
    else
        CurDuration += bb::Time::deltaTime();
}

void SoundsController::PlaySound() {
    if (!isReadyPlay) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(CodeName);
    // The cooldown starts even when no AudioManager exists.
    CurDuration = 0;
    isReadyPlay = false;
}

}  // namespace game
