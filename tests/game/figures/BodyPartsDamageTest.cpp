// Damage of a body part: what a blow does to the part and the figure, the thresholds and their
// latches, holes with their bonus, bleeding and its pause, contacts, death, joint breaks.
#include <gtest/gtest.h>

#include "engine/physics/Collision2D.h"
#include "game/figures/ClothesManager.h"
#include "game/figures/ImpactContracts.h"
#include "game/figures/ListeningEvent.h"
#include "tests/game/figures/FigureTestRig.h"

namespace game::testing {
namespace {

// Three parts, each with its own HP, on a figure whose HP is a separate pool of 100. Only the head
// is weak. The head and the arm each hang on the Body by a joint. The arm keeps the rig's default
// levels: 100 HP, medium 60, low 30.
class BodyPartsDamage : public FigureRig {
protected:
    void SetUp() override {
        FigureRig::SetUp();
        body = AddPart(RigPart("Body", {0, 0}).Hp(120));
        head = AddPart(RigPart("Head", {0, 0.5f}).Hp(60, 40, 20).Weak().Joint("Body"));
        arm = AddPart(RigPart("Arm", {0.3f, 0}).Joint("Body"));
        Start();
    }
    BodyParts* body = nullptr;
    BodyParts* head = nullptr;
    BodyParts* arm = nullptr;
};

// The figure's HP is not the sum of its parts: one blow is taken off both counts. The arm goes 100
// - 12 = 88 and so does the figure; then the body goes 120 - 30 = 90 while the figure goes 88 - 30
// = 58.
TEST_F(BodyPartsDamage, ABlowLowersThePartAndTheFigure) {
    ASSERT_FLOAT_EQ(unit->currentHp, 100);
    arm->TakeDmg(12, {}, nullptr, MeshMaterial::FLESH, 0, false);
    EXPECT_FLOAT_EQ(arm->currentBodyPartsHP, 88);
    EXPECT_FLOAT_EQ(unit->currentHp, 88);
    body->TakeDmg(30, {}, nullptr, MeshMaterial::FLESH, 0, false);
    EXPECT_FLOAT_EQ(body->currentBodyPartsHP, 90);
    EXPECT_FLOAT_EQ(unit->currentHp, 58);
}

// A part at 0 HP is broken: it keeps taking blows itself but no longer hurts the figure.
TEST_F(BodyPartsDamage, ABrokenPartNoLongerHurtsTheFigure) {
    // Arm and figure both stand at 100, so this single blow empties both and shows that the figure
    // still pays for the blow that breaks the part.
    arm->TakeDmg(100, {}, nullptr, MeshMaterial::FLESH, 0, false);
    EXPECT_TRUE(arm->isBrokenBodyPart);
    EXPECT_FLOAT_EQ(unit->currentHp, 0) << "the killing blow itself still counted";
    EXPECT_TRUE(unit->isDeath);
    unit->Revival();
    EXPECT_TRUE(arm->isBrokenBodyPart) << "a part that broke off stays off";
    // Reading the HP first ties the check to the 10 points lost, whatever value the break and the
    // revival left in the part.
    const float before = arm->currentBodyPartsHP;
    arm->TakeDmg(10, {}, nullptr, MeshMaterial::FLESH, 0, false);
    EXPECT_FLOAT_EQ(unit->currentHp, 100);
    EXPECT_FLOAT_EQ(arm->currentBodyPartsHP, before - 10);
}

// Each threshold re-applies the joint limits once per part life.
TEST_F(BodyPartsDamage, ThresholdsReapplyTheLimitsOncePerLatch) {
    bb::HingeJoint2D* joint = arm->joint2D.Get();
    ASSERT_TRUE(joint);
    // x and y are the joint's lower and upper limit. The -45 doubles as a marker: scramble sets
    // the lower limit to -1, so finding -45 afterwards means that UpdateHP applied the limits
    // again.
    arm->AngleHigh = {-45, 45, 0};
    auto scramble = [&] { joint->SetLimits({-1, 1}); };
    struct Step {
        float hp;
        bool down, fallen, broken, limitsReset;
    };
    // UpdateHP takes the new HP itself, not a loss. Reaching a level exactly already counts: 60
    // sets the first latch and 30 the second. At 0 the part breaks, but the limits are not applied
    // again.
    const Step steps[] = {
        {70, false, false, false, false},                                // above medium (60)
        {60, true, false, false, true},                                  // at medium: the first latch
        {50, true, false, false, false},                                 // latched: no second reset
        {30, true, true, false, true},                                   // at low: the second latch
        {10, true, true, false, false},   {0, true, true, true, false},  // dead
    };
    // The rows run in order on the same arm, so each one relies on the latches left by those
    // before it. The row for 50 proves nothing unless 60 came first.
    for (const Step& s : steps) {
        // Limits restored by an earlier row would otherwise still read -45 and pass for a new
        // reset.
        scramble();
        arm->UpdateHP(s.hp);
        SCOPED_TRACE("hp " + std::to_string(s.hp));
        EXPECT_EQ(arm->isDownBodyPart, s.down);
        EXPECT_EQ(arm->isFalenBodyPart, s.fallen);
        EXPECT_EQ(arm->isBrokenBodyPart, s.broken);
        EXPECT_EQ(joint->limits().min == -45, s.limitsReset);
    }
    // Revival restores the HP but the latches stay set.
    arm->OnRevival();
    // Called on the part itself, OnRevival clears the broken flag, unlike the figure's Revival in
    // the test above, which leaves a broken arm broken.
    EXPECT_FLOAT_EQ(arm->currentBodyPartsHP, 100);
    EXPECT_TRUE(arm->isDownBodyPart);
    EXPECT_TRUE(arm->isFalenBodyPart);
    EXPECT_FALSE(arm->isBrokenBodyPart);
}

// The bonus share of a hole is the ratio times the size, rounded with halves to the even side.
TEST(BodyPartsHoles, BonusRoundsHalvesToEven) {
    // The expected value is the size plus the rounded bonus: 0.5 x 5 = 2.5 rounds to 2, giving 7.
    // Rounding halves away from zero would give 8 there. The products 0.5 and 2.5 tell the two
    // rules apart; 1.5 and 3.5 go up under both.
    struct Case {
        float ratio;
        int size, half;
    };
    const Case cases[] = {{0.5f, 3, 5},   // 1.5 -> 2
                          {0.5f, 5, 7},   // 2.5 -> 2
                          {0.5f, 1, 1},   // 0.5 -> 0
                          {0.5f, 7, 11},  // 3.5 -> 4
                          {0.25f, 2, 2},  // 0.5 -> 0
                          {0.25f, 6, 8},  // 1.5 -> 2
                          {0, 4, 4},     {1, 3, 6}};
    // A plain TEST has no rig behind it, so the engine is set up here, before the first object is
    // created.
    bb::Engine engine;
    auto* part = bb::GameObject::Create("Part")->AddComponent<BodyParts>();
    for (const Case& c : cases) {
        part->RatioBonusMeshBreak = c.ratio;
        EXPECT_EQ(part->HoleSize(c.size), c.half) << c.ratio << " x " << c.size;
    }
}

// Parts with a mesh of 40 x 40 texels, so 1600 are visible while the mesh is whole. A hole of
// half-size h that lies fully inside takes (2h) x (2h) of them.
class BodyPartsMesh : public FigureRig {
protected:
    // Start is left to the caller, so that a test can still set the blood fields or the bonus
    // ratio first. The counter gives each part of a test its own name.
    BodyParts* Part(MeshMaterial material) {
        BodyParts* p = AddPart(RigPart("Part" + std::to_string(count++), {0, 0}).Mesh(40, material));
        p->RatioBonusMeshBreak = 0.5f;
        return p;
    }
    int count = 0;
};

// A FLESH blow of size 3 (half-size 5 with the bonus) cuts WOODS and FLESH, not BRICK or METAL.
TEST_F(BodyPartsMesh, HolesNeedACuttingMaterialAndGrowByTheBonus) {
    struct Case {
        MeshMaterial mesh;
        bool cut;
    };
    for (Case c : {Case{MeshMaterial::WOODS, true}, Case{MeshMaterial::FLESH, true},
                   Case{MeshMaterial::BRICK, false}, Case{MeshMaterial::METAL, false}}) {
        // A new part for each material gives each case a whole mesh. They all sit at the same
        // spot, but the blow is given to one part directly and cannot reach the others.
        BodyParts* part = Part(c.mesh);
        Start();
        MeshCanBreak* mesh = part->meshBreak.Get();
        ASSERT_EQ(mesh->VisiblePixelCount(), 1600);
        // Size 3 with ratio 0.5 gives 3 + 2 = 5, a square of 10 x 10 around the centre, so 1500
        // texels stay. Without the bonus it would be 6 x 6 and 1564 would stay.
        part->TakeDmg(1, {part->transform().position().xy()}, nullptr, MeshMaterial::FLESH, 3, false);
        SCOPED_TRACE(ToStringCached(c.mesh));
        EXPECT_EQ(mesh->VisiblePixelCount(), c.cut ? 1600 - 10 * 10 : 1600);
    }
}

TEST_F(BodyPartsMesh, BleedingTakesAtLeastTheBleedingDamageOrAKillingBlow) {
    BodyParts* part = Part(MeshMaterial::FLESH);
    part->UseBloodFx = true;
    part->DmgWithBleeding = 5;
    Start();
    const bb::Vec2 at = part->transform().position().xy();
    // The pair 4.9 and 5 pins the limit down: a blow equal to DmgWithBleeding already bleeds.
    // IsFX_Blood is true while the part is ready to bleed and false during the pause.
    part->TakeDmg(4.9f, {at}, nullptr, MeshMaterial::FLESH, 0, false);
    EXPECT_TRUE(part->IsFX_Blood) << "4.9 is below the bleeding damage";
    part->TakeDmg(5, {at}, nullptr, MeshMaterial::FLESH, 0, false);
    EXPECT_FALSE(part->IsFX_Blood) << "5 bleeds: the pause started";
    // Waiting out the pause also prepares the last check: the flag has to be true again, or
    // finding it false after the killing blow would prove nothing.
    Seconds(4.1f);
    EXPECT_TRUE(part->IsFX_Blood) << "blood again after 4 seconds";
    // With 2 HP left a blow of 3 empties the part. It is below the bleeding damage of 5, so only
    // the killing rule can start the blood.
    part->currentBodyPartsHP = 2;
    part->TakeDmg(3, {at}, nullptr, MeshMaterial::FLESH, 0, false);
    EXPECT_FALSE(part->IsFX_Blood) << "a blow that takes the part to 0 bleeds whatever its size";
}

// Two bleeding blows a second apart give one blood effect; the second one's hole is still cut.
TEST_F(BodyPartsMesh, OneBloodEffectPerPauseButEveryHole) {
    BodyParts* part = Part(MeshMaterial::FLESH);
    part->UseBloodFx = true;
    part->RatioBonusMeshBreak = 0;
    Start();
    MeshCanBreak* mesh = part->meshBreak.Get();
    const bb::Vec2 at = part->transform().position().xy();
    // The two blows land 0.2 to either side of the centre so that their holes do not overlap. With
    // no bonus each hole is 4 x 4 = 16 texels, which leaves 1600 - 32 = 1568.
    part->TakeDmg(10, {at + bb::Vec2{-0.2f, 0}}, nullptr, MeshMaterial::FLESH, 2, false);
    bb::GameObject* first = part->HurtOrNone().Old_Fx_Blood.Get();
    ASSERT_TRUE(first) << "the blood effect template is found by name";
    Seconds(1);
    part->TakeDmg(10, {at + bb::Vec2{0.2f, 0}}, nullptr, MeshMaterial::FLESH, 2, false);
    // Old_Fx_Blood holds the latest effect, so an unchanged pointer means that the second blow
    // made none.
    EXPECT_EQ(part->HurtOrNone().Old_Fx_Blood.Get(), first) << "no second effect within the pause";
    EXPECT_EQ(mesh->VisiblePixelCount(), 1600 - 2 * 16);
}

// ---- Contacts ----

class PartContacts : public FigureRig {
protected:
    // The three masks hold one bit per layer number, so an object on layer 6 is ground, one on 19
    // is clothes and one on 9 is ignored. ParameterPhysic turns speed into damage: speed 8 costs 2
    // HP.
    void SetUp() override {
        FigureRig::SetUp();
        foot = AddPart(RigPart("Foot", {0, 0}));
        foot->ParameterPhysic = 0.25f;
        foot->isGround = 1 << 6;
        foot->isClothes = 1 << 19;
        foot->isHideImpact = 1 << 9;
        Start();
        ground = bb::GameObject::Create("Ground");
        ground->layer = 6;
    }
    // A new contact with `other` at the part, arriving with this speed.
    bb::Collision2D Contact(bb::GameObject* other, float speed, int points = 1) {
        // The contact is filled in by hand and passed straight to the handler, without a physics
        // step, so speed and point count are exact. Zero points is a valid case.
        bb::Collision2D c;
        c.gameObject = other;
        c.transform = &other->transform();
        c.relativeVelocity = {0, -speed};
        c.contactCount = points;
        for (int i = 0; i < points; ++i) c.contacts[i].point = {0, -0.1f};
        return c;
    }
    BodyParts* foot = nullptr;
    bb::GameObject* ground = nullptr;
};

// The limit includes 8 itself: 32 x 0.25 = 8 hurts, while 32.04 x 0.25 = 8.01 does nothing at all
// instead of being cut down to 8. A contact without points costs nothing either.
TEST_F(PartContacts, OnlyGroundContactsOfDamageEightOrLessHurt) {
    struct Case {
        float speed;  // damage is speed * 0.25
        int points;
        float loss;
    };
    for (Case c : {Case{32, 1, 8}, Case{32.04f, 1, 0}, Case{8, 1, 2}, Case{8, 0, 0}}) {
        foot->currentBodyPartsHP = 100;
        unit->currentHp = 100;
        foot->OnCollisionEnter2D(Contact(ground, c.speed, c.points));
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        EXPECT_NEAR(foot->currentBodyPartsHP, 100 - c.loss, 1e-3);
        EXPECT_NEAR(unit->currentHp, 100 - c.loss, 1e-3);
    }
}

// The sword's layer is in the ignore mask and the box's layer is in none of the masks. Speed 10
// would cost 2.5 HP on the ground, so a wrong branch would show.
TEST_F(PartContacts, IgnoredAndUnknownObjectsDoNothing) {
    bb::GameObject* weapon = bb::GameObject::Create("Sword");
    weapon->layer = 9;
    foot->OnCollisionEnter2D(Contact(weapon, 10));
    bb::GameObject* box = bb::GameObject::Create("Box");
    foot->OnCollisionEnter2D(Contact(box, 10));
    EXPECT_FLOAT_EQ(foot->currentBodyPartsHP, 100);
}

// The smallest possible trap. The part recognises it by the ITrapSource interface on the object
// and not by a layer.
class Spikes : public bb::Component, public ITrapSource {
    BB_COMPONENT(Spikes)
public:
    static void Reflect(bb::TypeBuilder<Spikes>&) {}
    float DmgDefault() const override { return 15; }
    int BreakMeshDefault() const override { return 0; }
    float ForceImpactDefault() const override { return 200; }
    MeshMaterial CanBreakMaterialDefault() const override { return MeshMaterial::METAL; }
};

TEST_F(PartContacts, ATrapAlwaysHurtsWithItsDamagePlusTheSpeedTerm) {
    bb::GameObject* trap = bb::GameObject::Create("SpikeTrap");
    trap->AddComponent<Spikes>();
    foot->OnCollisionEnter2D(Contact(trap, 100));  // far above the ground limit: traps have none
    EXPECT_NEAR(foot->currentBodyPartsHP, 100 - (15 + 25), 1e-3);
}

TEST_F(PartContacts, ClothesDressTheFigureAndGoBack) {
    // The pack's lists of positions and scales run parallel to the figure's renderers for that
    // slot, so one hat renderer needs one entry in each.
    bb::GameObject* hatRenderer = bb::GameObject::Create("Hat", &foot->transform());
    unit->Hats.emplace_back(hatRenderer->AddComponent<bb::SpriteRenderer>());
    bb::GameObject* clothes = bb::GameObject::Create("Cap");
    auto* manager = clothes->AddComponent<ClothesManager>();
    manager->packs.push_back({"PoliceHat", ClothesType::Hat, {{0.1f, 0.2f}}, {{1.5f, 1.25f}}});
    bb::GameObject* piece = bb::GameObject::Create("Brim", &clothes->transform());
    piece->layer = 19;

    // The refused contact must also leave the clothes usable, because the same piece is put on
    // right afterwards. The contact is with the child Brim, while the manager sits on its parent.
    unit->canWearClothes = false;
    foot->OnCollisionEnter2D(Contact(piece, 1));
    EXPECT_EQ(hatRenderer->transform().localPosition(), (bb::Vec3{0, 0, 0}));

    unit->canWearClothes = true;
    foot->OnCollisionEnter2D(Contact(piece, 1));
    EXPECT_EQ(hatRenderer->transform().localPosition(), (bb::Vec3{0.1f, 0.2f, 0}));
    EXPECT_FLOAT_EQ(hatRenderer->transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(hatRenderer->transform().localScale().y, 1.25f);
    EXPECT_TRUE(clothes->IsDestroying() || !clothes->activeSelf()) << "the clothes object leaves the world";
    EXPECT_FLOAT_EQ(foot->currentBodyPartsHP, 100) << "putting clothes on does not hurt";
}

// ---- Death of a part ----

TEST_F(BodyPartsDamage, AWeakPartDyingKillsTheFigureAndMarksItPainful) {
    // The HP is set on the part alone, past TakeDmg, so the figure loses nothing from its own pool
    // and can only die because the head is weak.
    head->UpdateHP(0);
    EXPECT_TRUE(head->isBrokenBodyPart);
    EXPECT_TRUE(unit->isDeath) << "even with the figure's own HP at 100";
    EXPECT_TRUE(unit->IsPainful);
    EXPECT_EQ(unit->GetBodyParts(head->BodyPartsID()), nullptr) << "the figure forgot it";
    EXPECT_FALSE(head->joint2D->enabled()) << "it comes loose";
}

TEST_F(BodyPartsDamage, DeathLoosensChildrenAndCallsTheHub) {
    auto* hub = arm->gameObject()->AddComponent<ListeningEvent>();
    arm->listeningEvent = hub;
    int destroyed = 0;
    hub->OnDestroy.AddListener([&] { ++destroyed; });
    // The body is listed as the arm's child although the joint runs the other way: OnDeath follows
    // this list, not the joints.
    arm->balancesChildren.emplace_back(body);
    arm->OnDeath(false);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(body->isBrokenBodyPart) << "its children count as broken";
    EXPECT_FALSE(unit->isDeath) << "an arm is not weak";
}

TEST_F(BodyPartsDamage, ASnappedJointTakesThePartsHpOffTheFigure) {
    // 70 differs from the arm's full 100, so 90 - 70 = 20 shows that the HP the part still had is
    // taken off, not its maximum.
    arm->currentBodyPartsHP = 70;
    unit->currentHp = 90;
    auto* hub = arm->gameObject()->AddComponent<ListeningEvent>();
    arm->listeningEvent = hub;
    int breaks = 0;
    hub->OnBreakJoint.AddListener([&] { ++breaks; });
    arm->OnJointBreak2D(*arm->joint2D.Get());
    EXPECT_FLOAT_EQ(unit->currentHp, 20);
    EXPECT_TRUE(arm->isBrokenBodyPart);
    EXPECT_EQ(breaks, 1);
    arm->OnJointBreak2D(*arm->joint2D.Get());
    EXPECT_FLOAT_EQ(unit->currentHp, 20) << "a broken part snaps once";
}

TEST_F(BodyPartsDamage, SetBreakBodyTakesAlmostTheLowLevelOff) {
    struct Case {
        float hp, low, after;
        bool fallen;
    };
    // The loss is the low level less 0.1, here 29.9: 100 becomes 70.1 and 50 becomes 20.1, which
    // is under 30 and sets the fallen latch. A part already under the low level keeps its HP;
    // otherwise 29.9 would drop to 0 and break.
    for (Case c : {Case{100, 30, 70.1f, false}, Case{50, 30, 20.1f, true}, Case{29, 30, 29, true},
                   Case{29.9f, 30, 29.9f, true}}) {
        // The latches do not clear by themselves, so each case needs a new part.
        BodyParts* p = AddPart(RigPart("Leg", {0, -1}).Hp(100, 60, c.low));
        p->currentBodyPartsHP = c.hp;
        p->SetBreakBody();
        EXPECT_NEAR(p->currentBodyPartsHP, c.after, 1e-4) << c.hp;
        EXPECT_EQ(p->isFalenBodyPart, c.fallen) << c.hp;
    }
}

}  // namespace
}  // namespace game::testing
