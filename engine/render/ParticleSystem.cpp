/*
 * Simulates particles on the CPU and draws them as tinted quads. Update calls Simulate, which ages
 * the existing particles, then emits along the emitter's timeline, and last checks whether the
 * system has drained. Play sets both playing_ and emitting_, Emit only playing_; FinishIfDrained
 * ends the run once emitting_ is off and no particles remain. Spawn, Age, bounds and Draw must
 * agree on the simulation space: positions are stored in world or emitter coordinates, and the
 * latter are converted when read. All random picks share one generator, so their order affects
 * what a seed produces.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/EnumText.h"
#include "engine/render/RenderContext.h"

namespace bb {

namespace {
// An empty or reversed range returns lo without using up a random number; the distribution itself
// requires lo <= hi.
float Uniform(std::mt19937& rng, float lo, float hi) {
    return lo < hi ? std::uniform_real_distribution<float>(lo, hi)(rng) : lo;
}

// A soft white disc, the picture of particles without a sprite.
const std::shared_ptr<Sprite>& DefaultParticleSprite() {
    // Built on first use, then shared by every system without a sprite.
    static const std::shared_ptr<Sprite> sprite = [] {
        constexpr int kSize = 32;
        auto texture = Texture::Create(kSize, kSize, FilterMode::Bilinear);
        texture->name = "Default-Particle";
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Texel centres are mapped to -1..1, so x = 0 gives 0.5 / 32 * 2 - 1 = -0.969.
                // Alpha falls to 0 at the rim, and the square root below keeps the disc denser:
                // halfway out, 0.5 becomes 0.71.
                float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                float a = Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                texture->SetPixel32(x, y,
                                    {255, 255, 255, static_cast<uint8_t>(std::lround(255 * std::sqrt(a)))});
            }
        auto s = Sprite::Create(texture, {0.5f, 0.5f}, kSize);
        s->name = "Default-Particle";
        return s;
    }();
    return sprite;
}
}  // namespace

bool ParseEnumName(std::string_view text, ParticleSimulationSpace& value) {
    static const std::pair<const char*, ParticleSimulationSpace> kNames[] = {
        {"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}};
    return enumtext::Parse(text, value, kNames);
}
bool ParseEnumName(std::string_view text, ParticleStopAction& value) {
    static const std::pair<const char*, ParticleStopAction> kNames[] = {
        {"None", ParticleStopAction::None},
        {"Disable", ParticleStopAction::Disable},
        {"Destroy", ParticleStopAction::Destroy},
        {"Callback", ParticleStopAction::Callback}};
    return enumtext::Parse(text, value, kNames);
}
bool ParseEnumName(std::string_view text, ParticleShape& value) {
    static const std::pair<const char*, ParticleShape> kNames[] = {
        {"Cone", ParticleShape::Cone}, {"Circle", ParticleShape::Circle}, {"Edge", ParticleShape::Edge}};
    return enumtext::Parse(text, value, kNames);
}
bool ParseEnumName(std::string_view text, ParticleBlendMode& value) {
    static const std::pair<const char*, ParticleBlendMode> kNames[] = {
        {"Alpha", ParticleBlendMode::Alpha}, {"Additive", ParticleBlendMode::Additive}};
    return enumtext::Parse(text, value, kNames);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Base<Renderer>();
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("startDelay", &ParticleSystem::startDelay);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startRotation", &ParticleSystem::startRotation);
    t.Field("rotationSpeed", &ParticleSystem::rotationSpeed);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("simulationSpace", &ParticleSystem::simulationSpace);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("stopAction", &ParticleSystem::stopAction);
    t.Field("randomSeed", &ParticleSystem::randomSeed);
    t.Field("rateOverTime", &ParticleSystem::rateOverTime);
    t.Field("bursts", &ParticleSystem::bursts);
    t.Field("shapeEnabled", &ParticleSystem::shapeEnabled);
    t.Field("shapeType", &ParticleSystem::shapeType);
    t.Field("angle", &ParticleSystem::angle);
    t.Field("radius", &ParticleSystem::radius);
    t.Field("radiusThickness", &ParticleSystem::radiusThickness);
    t.Field("arc", &ParticleSystem::arc);
    t.Field("colorOverLifetimeEnabled", &ParticleSystem::colorOverLifetimeEnabled);
    t.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    t.Field("sizeOverLifetimeEnabled", &ParticleSystem::sizeOverLifetimeEnabled);
    t.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    t.Field("sprite", &ParticleSystem::sprite);
    t.Field("blendMode", &ParticleSystem::blendMode);
    t.Field("stopped", &ParticleSystem::stopped);
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Clear", &ParticleSystem::Clear);
    t.Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Awake() {
    // Without a randomSeed the instance id keeps emitters from all running the same sequence.
    rng_.seed(randomSeed ? randomSeed : static_cast<unsigned>(GetInstanceID()));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    // An inactive emitter keeps nothing: a pooled effect starts fresh when it comes back.
    particles_.clear();
    // Reset directly and not through Stop, so neither `stopped` nor stopAction runs. With both
    // flags off, the Play in OnEnable begins a full new run.
    playing_ = emitting_ = false;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

Vec2 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::Play() {
    // A system that has stopped emitting but still has particles gets past this check: it starts a
    // new run and keeps them.
    if (playing_ && emitting_) return;
    if (randomSeed) rng_.seed(randomSeed);
    playing_ = emitting_ = true;
    time_ = 0;
    delayLeft_ = std::max(startDelay, 0.0f);
    rateCarry_ = 0;
    burstFired_.assign(bursts.size(), 0);
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    if (!playing_) return;
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
    // With no particles left, `stopped` and stopAction run inside this call, so the object may be
    // inactive when Stop returns.
    FinishIfDrained();
}

// A system that is only draining ends at the next Simulate, not here.
void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    if (!playing_) playing_ = true;  // the particles live out their lives, then the system stops again
    Spawn(count);
}

void ParticleSystem::Simulate(float dt) {
    // Ageing comes before emission, so a particle spawned in this step starts at age 0 and first
    // moves in the next one.
    if (dt > 0) Age(dt);
    if (playing_ && emitting_ && dt > 0) {
        float run = dt;
        // The delay uses up only its part of the step: 0.1 left with dt = 0.25 still emits for
        // 0.15.
        if (delayLeft_ > 0) {
            float wait = std::min(delayLeft_, run);
            delayLeft_ -= wait;
            run -= wait;
        }
        // One step may cross cycle ends. With duration 1, time_ 0.9 and run 0.3, a looping system
        // emits over 0.9..1 and then over 0..0.2 of the next cycle, with its bursts ready to fire
        // again.
        while (run > 0 && emitting_) {
            // The lower limit makes each pass use up some of `run`; a duration of 0 would loop for
            // ever.
            float cycle = std::max(duration, 1e-3f);
            float end = std::min(time_ + run, cycle);
            EmitOverTime(time_, end);
            run -= end - time_;
            time_ = end;
            if (time_ < cycle) break;
            if (!looping) {
                emitting_ = false;
                break;
            }
            time_ = 0;
            burstFired_.assign(bursts.size(), 0);
        }
    }
    FinishIfDrained();
}

void ParticleSystem::EmitOverTime(float from, float to) {
    // The fraction of a particle is carried over. At 10 per second and steps of 0.016 s each call
    // adds 0.16, so the seventh reaches 1.12, spawns one and keeps 0.12.
    rateCarry_ += std::max(rateOverTime, 0.0f) * (to - from);
    int count = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(count);
    Spawn(count);
    // The list may have changed since Play; added bursts start with nothing fired.
    if (burstFired_.size() != bursts.size()) burstFired_.resize(bursts.size(), 0);
    for (size_t k = 0; k < bursts.size(); ++k) {
        const Burst& b = bursts[k];
        // Without an interval every cycle would fire at once; an endless burst then fires once.
        int cycles = b.interval > 0 ? b.cycles : std::max(b.cycles, 1);
        int& fired = burstFired_[k];
        // Fires every repeat due before `to` that has not fired yet: time 0, interval 0.5 and 3
        // cycles give 0, 0.5 and 1 by to = 1.2. An endless burst stops here too, since a positive
        // interval carries its next time past `to`.
        while ((cycles <= 0 || fired < cycles) && b.time + static_cast<float>(fired) * b.interval < to) {
            // Counted before the roll, so a repeat that loses it is spent and not tried again in
            // the next step.
            ++fired;
            if (b.probability >= 1 || Uniform(rng_, 0, 1) < b.probability)
                Spawn(static_cast<int>(std::lround(b.count.Pick(rng_))));
        }
    }
}

void ParticleSystem::Spawn(int count) {
    // Particles over the limit are dropped, not postponed: 998 alive of 1000 and a count of 5
    // spawn 2. If maxParticles was lowered below the live count, the result is negative and the
    // loop does not run.
    count = std::min(count, maxParticles - particleCount());
    const Affine2& toWorld = transform().LocalToWorld();
    for (int i = 0; i < count; ++i) {
        Vec2 at, dir{0, 1};
        if (shapeEnabled) {
            switch (shapeType) {
                case ParticleShape::Cone: {
                    float x = radius > 0 ? Uniform(rng_, -radius, radius) : 0.0f;
                    // The tilt follows the position, so the particles fan out: with radius 1 and
                    // angle 25, x = 0 goes straight up, and x = 1 and x = -1 tilt by 25 degrees in
                    // opposite directions.
                    float tilt = radius > 0 ? -angle * x / radius : Uniform(rng_, -angle, angle);
                    at = {x, 0};
                    dir = Rotate({0, 1}, tilt);
                    break;
                }
                case ParticleShape::Circle: {
                    float a = Uniform(rng_, 0, std::max(arc, 0.0f));
                    float inner = 1 - Clamp01(radiusThickness);
                    // Area grows with the square of the radius, so the root spreads particles
                    // evenly instead of crowding the centre. With radiusThickness 0.5, inner is
                    // 0.5, the draw runs over 0.25..1 and r over 0.5..1 times radius.
                    float r = radius * std::sqrt(Uniform(rng_, inner * inner, 1.0f));
                    dir = Rotate({1, 0}, a);
                    at = dir * r;
                    break;
                }
                case ParticleShape::Edge:
                    at = {radius > 0 ? Uniform(rng_, -radius, radius) : 0.0f, 0};
                    break;
            }
        }
        Particle p;
        // Kept above 0 because ParticleColor and ParticleSize divide by it.
        p.lifetime = std::max(startLifetime.Pick(rng_), 1e-3f);
        float speed = startSpeed.Pick(rng_);
        if (simulationSpace == ParticleSimulationSpace::World) {
            p.position = toWorld.Apply(at);
            // Normalised after the transform, so the emitter's scale does not change the speed. In
            // Local space the scale does apply, when positions are converted to the world.
            p.velocity = toWorld.ApplyVector(dir).Normalized() * speed;
        } else {
            p.position = at;
            p.velocity = dir * speed;
        }
        p.startSize = startSize.Pick(rng_);
        p.rotation = startRotation.Pick(rng_);
        p.angularVelocity = rotationSpeed.Pick(rng_);
        p.startColor = startColor.Pick(rng_);
        particles_.push_back(p);
    }
}

void ParticleSystem::Age(float dt) {
    Vec2 gravity{0, -kGravity * gravityModifier};
    // Gravity points down in the world, so Local space needs it in emitter axes; otherwise a
    // turned emitter would turn the fall with it.
    if (simulationSpace == ParticleSimulationSpace::Local)
        gravity = transform().WorldToLocal().ApplyVector(gravity);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity is updated before position, so the new speed already counts in this step: from
        // rest under 9.81 with dt = 0.1, a particle moves 0.0981 down.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Expired particles go before anything is drawn, which keeps age / lifetime below 1. The
    // others keep their order, and so their drawing order.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::FinishIfDrained() {
    if (!playing_ || emitting_ || !particles_.empty()) return;
    // Cleared before the event, so listeners see isStopped() as true and this end is reported
    // once. A listener may call Play, but stopAction is still applied afterwards.
    playing_ = false;
    stopped.Invoke();
    switch (stopAction) {
        case ParticleStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Destroy(gameObject());
            break;
        case ParticleStopAction::None:
        case ParticleStopAction::Callback:
            break;
    }
}

Color ParticleSystem::ParticleColor(const Particle& p) const {
    if (!colorOverLifetimeEnabled) return p.startColor;
    Color k = colorOverLifetime.Evaluate(p.age / p.lifetime);
    return {p.startColor.r * k.r, p.startColor.g * k.g, p.startColor.b * k.b, p.startColor.a * k.a};
}

float ParticleSystem::ParticleSize(const Particle& p) const {
    return sizeOverLifetimeEnabled ? p.startSize * sizeOverLifetime.Evaluate(p.age / p.lifetime)
                                   : p.startSize;
}

Bounds ParticleSystem::bounds() const {
    Bounds b;
    if (particles_.empty()) return b;
    bool local = simulationSpace == ParticleSimulationSpace::Local;
    const Affine2& toWorld = transform().LocalToWorld();
    float largest = 0;
    for (const Particle& p : particles_) {
        b.Encapsulate(local ? toWorld.Apply(p.position) : p.position);
        // A negative start size or curve value mirrors the quad, which reaches just as far.
        largest = std::max(largest, std::fabs(ParticleSize(p)));
    }
    b.Expand(largest);  // covers the quad at any turn and any sprite aspect up to 2:1
    return b;
}

void ParticleSystem::Draw(RenderContext& context) {
    if (particles_.empty()) return;
    const std::shared_ptr<Sprite>& picture = sprite ? sprite : DefaultParticleSprite();
    Rect r = picture->rect();
    // Size is the width and the height follows the sprite: a 32 by 64 region at size 1 is drawn 1
    // wide and 2 high. A region without width is drawn square, which avoids dividing by 0.
    float aspect = r.width > 0 ? r.height / r.width : 1.0f;
    bool local = simulationSpace == ParticleSimulationSpace::Local;
    const Affine2& toWorld = transform().LocalToWorld();
    BlendMode blend = blendMode == ParticleBlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha;
    for (const Particle& p : particles_) {
        // Only the centre goes through the emitter's transform; its turn and scale do not affect
        // the quad itself.
        Vec2 centre = local ? toWorld.Apply(p.position) : p.position;
        float half = ParticleSize(p) * 0.5f;
        Vec2 ax = Rotate({half, 0}, p.rotation), ay = Rotate({0, half * aspect}, p.rotation);
        const Vec2 corners[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
        context.batch().AddQuad(picture->texture(), corners, r, ParticleColor(p), blend);
    }
}

}  // namespace bb
