/*
 * Drives simple visual effects through scale, position, particles and sound. The spring and the
 * strip are worked out anew in Update, the pulse is handed to a tween once in Start, and the
 * weather starts in Start and has its width refreshed each frame.
 */
#include "game/machines/Visuals.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "game/audio/AudioManager.h"

namespace game {

void SpringTable::Reflect(bb::TypeBuilder<SpringTable>& t) {
    t.Field("target1", &SpringTable::target1)
        .Field("target2", &SpringTable::target2)
        .Field("parameter", &SpringTable::parameter)
        .Field("Loxos", &SpringTable::Loxos);
}

void SpringTable::Update() {
    if (Loxos.empty() || !target1 || !target2) return;
    const bb::Vec2 d = target1->position().xy() - target2->position().xy();
    const float L = std::sqrt(d.x * d.x + d.y * d.y);
    const float sx = transform().localScale().x;
    // Dividing by the table's own x scale cancels it for coils parented under the table: a gap of
    // 3 with parameter 1 and scale 2 gives 1.5. A zero scale gives 0 instead of a division by
    // zero.
    const float h = sx != 0 ? L * parameter / sx : 0;
    for (const auto& ref : Loxos)
        if (bb::Transform* coil = ref.Get()) coil->SetLocalScale({0.2f, h, 0});
}

void PingPongScale::Reflect(bb::TypeBuilder<PingPongScale>& t) {
    t.Field("min", &PingPongScale::min).Field("max", &PingPongScale::max).Field("duration", &PingPongScale::duration);
}

void PingPongScale::Start() {
    // The tween is given only its end scale, so the starting one must be set first.
    transform().SetLocalScale(min);
    bb::TweenScale(transform(), max, duration).SetLoops(kLoops, bb::LoopType::Yoyo).SetTarget(&transform());
}

void TilingMaterial3D::Reflect(bb::TypeBuilder<TilingMaterial3D>& t) {
    t.Field("Direction", &TilingMaterial3D::Direction).Field("tile", &TilingMaterial3D::tile);
}

void TilingMaterial3D::Start() { origin_ = transform().localPosition(); }

// The strip slides by the offset and jumps back one tile, so a repeating picture seems to scroll.
void TilingMaterial3D::Update() {
    offset = offset + Direction * bb::Time::deltaTime();
    // fmod keeps the sign, so sliding either way works: with tile 1, 1.02 becomes 0.02 and -1.02
    // becomes -0.02. A tile of 0 or less turns the wrap off.
    if (tile > 0) {
        offset.x = std::fmod(offset.x, tile);
        offset.y = std::fmod(offset.y, tile);
    }
    // Added to the stored start position, so offsets do not pile up from frame to frame.
    transform().SetLocalPosition(origin_ + bb::Vec3{offset, 0});
}

void ClimateController::Reflect(bb::TypeBuilder<ClimateController>& t) {
    t.Field("particle", &ClimateController::particle)
        .Field("sound", &ClimateController::sound)
        .Field("shapeScaleX", &ClimateController::shapeScaleX)
        .Field("collidesWith", &ClimateController::collidesWith);
}

void ClimateController::Start() {
    if (bb::ParticleSystem* p = particle.Get()) p->Play();
    if (AudioManager* audio = AudioManager::Instance(); audio && !sound.empty()) audio->Play(sound);
}

void ClimateController::Update() {
    // The radius is half the width: 20 gives 10.
    if (bb::ParticleSystem* p = particle.Get()) p->radius = shapeScaleX / 2;
}

}  // namespace game
