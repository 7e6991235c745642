#pragma once
// Syringes: one component on the needle of a syringe item, acting when a contact begins with a
// collider on its impact layers. The touched object is resolved to a figure body part through the
// registry; what each kind does is a figure operation.
#include <string>
#include <vector>

#include "engine/physics/Collision2D.h"
#include "game/items/effects/EffectBase.h"

namespace game {

class BodyParts;

// The body part a needle touched, when the contact is on the needle's impact layers.
BodyParts* TouchedPart(const bb::Collision2D& collision, int impactLayer, bool skipDead, bool ownFallback);

// Acid that eats the figure from the touched part outwards. The first wait is the syringe's own:
// switched off within `delay`, the acid never starts.
class AcidSyringe : public bb::Component {
    BB_COMPONENT(AcidSyringe)
public:
    static void Reflect(bb::TypeBuilder<AcidSyringe>& t);
    int ImpactLayer = 0;
    float Dmg = 5;
    float delay = 0.5f;
    static constexpr float kRate = 0.08f;
    void OnCollisionEnter2D(const bb::Collision2D& collision) override;
};

// Brings a dead figure back with full hit points; a living one is left alone.
class HeartSyringe : public bb::Component {
    BB_COMPONENT(HeartSyringe)
public:
    static void Reflect(bb::TypeBuilder<HeartSyringe>& t);
    int ImpactLayer = 0;
    void OnCollisionEnter2D(const bb::Collision2D& collision) override;
};

// Every body part gets the gravity scale and its mass times ratioMass (again on every contact).
class HeavySyringe : public bb::Component {
    BB_COMPONENT(HeavySyringe)
public:
    static void Reflect(bb::TypeBuilder<HeavySyringe>& t);
    int ImpactLayer = 0;
    float gravityScale = 2;
    float ratioMass = 2;
    void OnCollisionEnter2D(const bb::Collision2D& collision) override;
};

// Every body part gets the gravity scale and goes weightless (its balance off).
class WeightlessSyringe : public bb::Component {
    BB_COMPONENT(WeightlessSyringe)
public:
    static void Reflect(bb::TypeBuilder<WeightlessSyringe>& t);
    int ImpactLayer = 0;
    float gravityScale = 0;
    void OnCollisionEnter2D(const bb::Collision2D& collision) override;
};

// Turns the figure into one of codenameConvert (team 3), once per figure.
class ZombieSyringe : public EffectBase {
    BB_COMPONENT(ZombieSyringe)
public:
    static void Reflect(bb::TypeBuilder<ZombieSyringe>& t);
    int ImpactLayer = 0;
    std::vector<std::string> UnitsIgnore;
    bool isShowFX = true;
    std::string codenameConvert = "Zombie";
    std::vector<std::string> mainIDObjConverted;
    void OnCollisionEnter2D(const bb::Collision2D& collision) override;
};

// Makes the figure super: its parts resist penetration by BuffResist and only metal-breaking
// weapons cut their meshes.
class SuperSyringe : public EffectBase {
    BB_COMPONENT(SuperSyringe)
public:
    static void Reflect(bb::TypeBuilder<SuperSyringe>& t);
    int ImpactLayer = 0;
    std::vector<std::string> UnitsIgnore;
    std::vector<std::string> mainIDObjConverted;
    float BuffResist = 10;
    void OnCollisionEnter2D(const bb::Collision2D& collision) override;
};

}  // namespace game
