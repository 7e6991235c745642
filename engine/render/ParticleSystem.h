#pragma once
// A CPU particle emitter that draws its own particles (blood, fire, sparks, smoke, explosions).
// Particles fly without collisions under gravity * gravityModifier, and are drawn as the sprite
// (a soft white disc without one), `startSize` world units wide, tinted by their colour.
//
// Life cycle: Play() starts emitting for `duration` seconds (again and again when looping). Stop()
// stops emitting; the system keeps playing while particles remain, then it "has stopped":
// isStopped is true, the `stopped` event runs and stopAction applies to the object.
#include <random>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/ParticleCurves.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace bb {

enum class ParticleSimulationSpace { Local, World };  // World: particles stay put when the emitter moves
enum class ParticleStopAction { None, Disable, Destroy, Callback };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
// Cone: from a segment of 2*radius across the local up axis, spreading up to `angle` degrees at its
// ends (any direction within angle when radius is 0). Circle: from inside a disc of `radius`
// (radiusThickness 0 = its rim only), moving outwards, within `arc` degrees from the local x axis.
// Edge: from a segment of 2*radius along local x, moving up. With shapeEnabled false: from the
// centre, moving up.
enum class ParticleShape { Cone, Circle, Edge };
enum class ParticleBlendMode { Alpha, Additive };

bool ParseEnumName(std::string_view text, ParticleSimulationSpace& value);
bool ParseEnumName(std::string_view text, ParticleStopAction& value);
bool ParseEnumName(std::string_view text, ParticleShape& value);
bool ParseEnumName(std::string_view text, ParticleBlendMode& value);

class ParticleSystem : public Renderer {
    BB_COMPONENT(ParticleSystem)
public:
    static void Reflect(TypeBuilder<ParticleSystem>& t);

    struct Particle {
        Vec2 position;  // world, or local to the emitter in Local space
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float startSize = 1;
        float rotation = 0;  // degrees
        float angularVelocity = 0;
        Color startColor;
        bool triggered = false;  // has entered a trigger zone (set by whoever watches the particles)
    };

    // Main.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;  // plays whenever the object becomes active
    float startDelay = 0;
    MinMaxFloat startLifetime{5};
    MinMaxFloat startSpeed{5};
    MinMaxFloat startSize{1};
    MinMaxFloat startRotation{0};  // degrees
    MinMaxFloat rotationSpeed{0};  // degrees per second
    MinMaxColor startColor;
    float gravityModifier = 0;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;
    unsigned randomSeed = 0;  // 0: seeded from the instance id
    // Emission.
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<Burst> bursts;
    // Shape.
    bool shapeEnabled = true;
    ParticleShape shapeType = ParticleShape::Cone;
    float angle = 25;
    float radius = 1;
    float radiusThickness = 1;
    float arc = 360;
    // Over lifetime (0 at birth, 1 at death).
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;  // multiplies the start colour
    bool sizeOverLifetimeEnabled = false;
    Curve sizeOverLifetime;  // multiplies the start size
    // Drawing.
    std::shared_ptr<Sprite> sprite;
    ParticleBlendMode blendMode = ParticleBlendMode::Alpha;

    // Runs when the system has stopped (every time, whatever stopAction says).
    Event<> stopped;

    static constexpr float kGravity = 9.81f;  // world units per second squared, downwards

    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear();             // removes every particle, keeps the play state
    void Emit(int count);     // extra particles now, whether playing or not
    void Simulate(float dt);  // advances the emitter (Update does it with the frame time)

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }  // seconds into the current cycle
    const std::vector<Particle>& particles() const { return particles_; }
    // The live particles for a watcher that marks or recolours them (it must not add or remove any).
    std::vector<Particle>& mutableParticles() { return particles_; }
    // Where a particle is in the world, whichever space the system simulates in.
    Vec2 WorldPosition(const Particle& p) const;

    Bounds bounds() const override;
    void Draw(RenderContext& context) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Spawn(int count);
    void EmitOverTime(float from, float to);
    void Age(float dt);
    void FinishIfDrained();
    Color ParticleColor(const Particle& p) const;
    float ParticleSize(const Particle& p) const;

    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float delayLeft_ = 0;
    float rateCarry_ = 0;
    std::vector<int> burstFired_;  // cycles fired in the current loop, per burst
};

}  // namespace bb
