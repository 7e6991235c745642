#pragma once
// One limb or trunk piece of a figure: a rigid body with a collider, usually hinged to its parent
// piece, always showing a breakable mesh. It keeps its own hit points with three thresholds,
// passes every blow on to the figure, cuts holes and paints wounds, bleeds, burns or corrodes
// away, freezes, and breaks off when its HP runs out or its joint snaps.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/util/Enums.h"

namespace game {

class Arms;
class Balance;
class ListeningEvent;
class MeshCanBreak;
class Unit;

// What only a part that was hurt, burnt, frozen or bled needs: made at the first of those.
struct BodyPartsHurt {
    std::vector<bb::Ref<bb::GameObject>> paticels;      // blood effects stuck to the part
    std::vector<bb::Ref<bb::GameObject>> CorrosiveFXs;  // fire effects shown on the part
    bb::Ref<bb::GameObject> Old_Fx_Blood;
    bb::Ref<bb::Transform> FxFreeze;  // the child "Freeze"
    bb::Color CurrentChange;
    float currentTimeCorrosive = 0;
    float DmgCorrosive = 0;
    float RateCorrosive = 0.1f;
    std::minstd_rand random{20240611u};  // picks the splash effect of a blow
};

class BodyParts : public bb::Component {
    BB_COMPONENT(BodyParts)
public:
    static void Reflect(bb::TypeBuilder<BodyParts>& t);

    // ---- Template values and state, in declaration order ----
    std::string Codename;                                 // the part's name inside a mod figure
    std::string ImpactFxName = "FX_Blood";                // effect where a bleeding blow lands
    std::vector<std::string> BreakFxNames{"BloodBreak"};  // splash effects for the struck object
    float MaxWeight = 500, MinWeight = 1;                 // weight slider range of the figure popup
    bb::Vec2 OriginSize;                                  // local scale at Init
    bool IsWeakness = false;                              // its death kills the figure
    bool IsCanBurn = true, IsCanCorrosive = true;
    float MaxBodyPartsHP = 100, MediumBodyPartsHP = 60, LowBodyPartsHP = 30;
    float DmgWithBleeding = 5;     // blows of at least this bleed
    float ParameterPhysic = 0.2f;  // damage per unit of contact speed
    bool IsHitInGround = true;
    int ParameterRangeBreakWithImpact = 0;                 // hole half-size of a ground contact
    bool isDownBodyPart = false, isFalenBodyPart = false;  // latches of the two thresholds
    bool isBrokenBodyPart = false;
    bool IsApplyConfigAngle = true;
    bb::Vec3 AngleHigh;  // joint limits x lower, y upper; z (when not 0) break force and torque
    bb::Color Minor{0.78f, 0.09f, 0.12f, 1}, Major{0.44f, 0.03f, 0.07f, 1};  // wound colours
    float currentBodyPartsHP = 0;
    bb::Ref<Unit> mainBody;
    bool belongedToFigure_ = false;  // had a figure at creation: its contacts die with that figure
    bb::Ref<bb::HingeJoint2D> joint2D;
    bb::Ref<Balance> balance;
    bb::Ref<bb::Rigidbody2D> rgBody;
    bb::Ref<Arms> myArm;
    bool IsCorrosive = false;   // burning or corroding now
    bool IsCorrosived = false;  // consumed completely
    float RangeDetectedBurning = 0.6f;
    bb::Ref<bb::Collider2D> polygonCollider;
    bb::Ref<bb::Collider2D> BoneCollider;
    bb::Ref<MeshCanBreak> meshBreak;
    int isGround = 0, isHideImpact = 0, isClothes = 0;  // layer masks
    std::vector<bb::Ref<BodyParts>> balancesChildren;   // go limp when this part dies
    bb::Ref<ListeningEvent> listeningEvent;
    float RatioBonusMeshBreak = 0;
    float BreakForceInFreeze = 1500;
    bool IsFreeze = false;
    bool IsCanFreeze = true;
    bool IsFX_Blood = true;           // false during the pause after a blood effect
    bool isWeightless = false;
    bool UseBloodFx = false;

    // The state of hurt parts: Hurt() makes it, HurtOrNone() reads it (defaults when not hurt yet).
    BodyPartsHurt& Hurt();
    const BodyPartsHurt& HurtOrNone() const;

    // Ground contacts above this damage do nothing.
    static constexpr float kGroundDamageLimit = 8;
    // Seconds between two blood effects of one part.
    static constexpr float kBloodPause = 4;
    // Radius of the wound a bleeding blow paints, world units.
    static constexpr float kWoundRadius = 0.12f;
    static constexpr const char* kConcreteSound = "resources://Sound/SFX_ConcreteImpact";
    static constexpr int kConcreteLayer = 6;
    static constexpr float kThudSpeed = 1.0f;  // m/s: slower floor contacts make no sound

    // ---- Queries ----
    std::string BodyPartsID() const;
    float CurrentBodyPartsHP() const { return currentBodyPartsHP; }
    Unit* MainBody() const;

    // ---- Damage and forces ----
    void TakeDmg(float dmg, const std::vector<bb::Vec2>& pointHit, bb::Transform* collision,
                 MeshMaterial material, int rangeBreakMesh, bool isFxInImpact);
    void UpdateHpWithImpact(float value, bool isBleeding, const std::vector<bb::Vec2>& pointHit,
                            bb::Transform* collision, MeshMaterial material, int rangeBreakMesh,
                            bool isFxInImpact);
    void AddForceImpact(float force, bb::Vec2 direction);
    void ShowFXBlood(bb::Vec2 point, bb::Transform* collision, bool isFxInCol);
    // Half-size of the hole a blow of `rangeBreakMesh` cuts: the size plus its bonus share.
    int HoleSize(int rangeBreakMesh) const;

    // ---- States and effects ----
    void StartBurn(bb::Color change, float dmg, float rate);
    void StartFreeze();
    // The ice picture over the part, built at its first freeze (null when the part has none).
    bb::Transform* FreezePicture();
    void DisableFreeze();
    void SetWeightlessEffect();
    void SetGravity(float gravity);
    void SetEnableBalance(bool isAct);
    void DisableChildrenBalance();
    void DisableCorrosiveFX();

    // ---- Life cycle ----
    void Init();
    void UpdateHP(float value);
    void SetBreakBody();
    void OnDeath(bool inUnit);
    void OnRevival();
    void ClearBloodsInBody();
    void SetJointLimits();

    // ---- Engine hooks ----
    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const bb::Collision2D& collision) override;
    void OnJointBreak2D(bb::Joint2D& joint) override;

private:
    bb::Coroutine BloodPause();
    void BurnTick();
    void PutOnClothes(bb::GameObject& other);
    void HitGround(const bb::Collision2D& collision);
    void HitTrap(const bb::Collision2D& collision);
    static std::vector<bb::Vec2> ContactPoints(const bb::Collision2D& collision);

    std::unique_ptr<BodyPartsHurt> hurt_;
};

}  // namespace game
