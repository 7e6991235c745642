#pragma once
// The Tesla coil: while on, every StrikeRate seconds it shows an arc from its top to a random body
// part of the nearest living figure, which lands 0.3 s later (damage) and sets the part on fire.
// The Tesla mech: a walking coil with a driver's seat that faces the nearest figure, never its driver.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/render/LineRenderer.h"

namespace game {

class BodyParts;
class SeatDrive;
class Unit;

class TeslaCoil : public bb::Component {
    BB_COMPONENT(TeslaCoil)
public:
    static void Reflect(bb::TypeBuilder<TeslaCoil>& t);
    static constexpr float kStrikeRate = 0.8f;   // seconds between strikes
    static constexpr float kLineSeconds = 0.3f;  // the arc shows this long before the blow lands
    static constexpr float kFireDelay = 0.4f, kFireDmg = 0.2f, kFireRate = 0.2f;

    bb::Ref<bb::Transform> center;
    float DmgTesla = 8;
    bb::Ref<bb::GameObject> VFX_TeslaCoil;       // the glow while on
    bb::Ref<bb::LineRenderer> VFX_TeslaLine;     // the arc
    int strikes = 0;                             // strikes started
    int landed = 0;                              // blows that landed
    bb::Event<> OnStrike;                        // as each arc leaves the coil (its sound)

    void StartActive();
    void OnActive();
    void EndActive();
    bool IsRunning() const { return running_; }

    void Update() override;

private:
    bb::Coroutine Strike(bb::Ref<BodyParts> part, int generation);
    void DrawArc(bb::Vec2 from, bb::Vec2 to);
    bool running_ = false;
    float timer_ = 0;
    int generation_ = 0;
};

class TeslaMech : public bb::Component {
    BB_COMPONENT(TeslaMech)
public:
    static void Reflect(bb::TypeBuilder<TeslaMech>& t);

    bb::Ref<bb::Animator> animator;
    bb::Ref<SeatDrive> seatDrive;  // the driver's seat; whoever sits there is never a target

    void OnActive();
    void UnActive();
};

}  // namespace game
