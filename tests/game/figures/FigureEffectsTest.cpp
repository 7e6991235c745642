// Lasting effects on a figure's parts: fire and acid spreading by rings, burn ticks, freezing and
// thawing, the super state, clothes slots, the collision set-up and the small reporters.
#include <gtest/gtest.h>

#include <map>

#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "game/figures/DeadEffectImpact.h"
#include "game/figures/JointBreakDetection.h"
#include "game/figures/UnitRegistry.h"
#include "tests/game/figures/FigureTestRig.h"

namespace game::testing {
namespace {

// A chain of parts 0.5 apart: A - B - C - D, each within reach (0.6) of its neighbours only.
class FigureChain : public FigureRig {
protected:
    void SetUp() override {
        FigureRig::SetUp();
        for (int i = 0; i < 4; ++i) {
            // The letters are also the keys under which Watch records the parts.
            const std::string name(1, static_cast<char>('A' + i));
            chain.push_back(AddPart(RigPart(name, {0.5f * i, 0}).Mesh(12)));
        }
        Start();
    }
    // Seconds after now at which each part started burning (or corroding).
    std::map<std::string, float> Watch(float seconds) {
        // Each part is checked before the frame advances, so one that already burns is recorded at
        // 0. Only the first sighting is kept. Fire and acid both set IsCorrosive, so this serves
        // for both.
        std::map<std::string, float> times;
        for (int f = 0; f * kFrame <= seconds; ++f) {
            for (BodyParts* p : chain)
                if (p->IsCorrosive && !times.count(p->gameObject()->name))
                    times[p->gameObject()->name] = f * kFrame;
            Frames(1);
        }
        return times;
    }
    std::vector<BodyParts*> chain;
};

// With delay d the first part burns after d, the next ring d + 0.05 after that, then d + 0.10 ...
// Each wait starts in the frame its igniter caught fire, so a ring may lag its igniter by a frame.
TEST_F(FigureChain, FireSpreadsByRingsWithGrowingSteps) {
    unit->TriggerFire(chain[0], 0.2f, 1, 10);  // slow ticks: the parts stay whole meanwhile
    // The last part is due at 0.2 + 0.25 + 0.30 + 0.35 = 1.10 s, plus at most a frame of lag per
    // ring, so 1.3 s is enough to see all four.
    auto times = Watch(1.3f);
    // This has to stop the test on failure: indexing the map below would quietly insert 0 for a
    // part that never burned.
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times["A"], 0.2f, kFrame + 0.001f);
    // Gaps between neighbours are compared instead of times from the start, because the frame of
    // lag at each ring would add up along the chain.
    const float gaps[] = {0.25f, 0.30f, 0.35f};
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 3; ++i) {
        const float gap = times[names[i + 1]] - times[names[i]];
        EXPECT_GE(gap, gaps[i] - 0.001f) << names[i + 1];
        EXPECT_LE(gap, gaps[i] + kFrame + 0.001f) << names[i + 1];
    }
}

TEST_F(FigureChain, APartThatCannotBurnDoesNotPassTheFireOn) {
    // C is 1.0 away from A, beyond the reach of 0.6, so B is the only way on and the fire ends
    // with A.
    chain[1]->IsCanBurn = false;
    unit->TriggerFire(chain[0], 0, 1, 10);
    // With no first delay the rings would follow after 0.05, 0.10 and 0.15 s. The whole chain
    // would burn by about 0.3 s, so one second is ample to show that it does not.
    auto times = Watch(1);
    EXPECT_EQ(times.size(), 1u);
    EXPECT_TRUE(times.count("A"));
}

TEST_F(FigureChain, AcidAsksOnlyWhetherThePartCorrodes) {
    chain[1]->IsCanBurn = false;
    chain[2]->IsCanCorrosive = false;
    // StartAcid is a coroutine and does nothing until the figure runs it, whereas TriggerFire is
    // simply called. D can only be reached through C, so A and B are the two parts expected.
    unit->StartCoroutine(unit->StartAcid(chain[0], 0, 1, 10));
    auto times = Watch(1);
    EXPECT_EQ(times.size(), 2u) << "through the part that cannot burn, not past the one that cannot corrode";
    EXPECT_TRUE(times.count("B"));
    EXPECT_EQ(chain[0]->HurtOrNone().CurrentChange, unit->AcidColor);
}

TEST_F(FigureChain, BurnTicksEatTheMeshAndStopWhenItIsGone) {
    BodyParts* part = chain[3];
    MeshCanBreak* mesh = part->meshBreak.Get();
    // Started on the part itself, this burns D alone with 3 damage per tick and a tick interval of
    // 0.1 s.
    part->StartBurn(unit->BurnColor, 3, 0.1f);
    Seconds(0.55f);
    // A tick once more than 0.1 s have gone by since the last: five in 0.55 s at 0.01 s frames.
    EXPECT_NEAR(part->currentBodyPartsHP, 100 - 5 * 3, 3.01f);
    EXPECT_GT(mesh->VisiblePixelCount(), 0);
    // Tinting 144 texels and erasing them in 6 x 6 spots takes at least eight ticks: three or more
    // are left, enough to burn through the last 4 HP.
    part->currentBodyPartsHP = 4;
    // Two ticks of 3 use up the 4 HP, yet the burn goes on until the mesh is gone; running out of
    // HP does not end it.
    Seconds(30);
    // The two names differ by one letter: IsCorrosive means burning now, IsCorrosived means
    // consumed for good. The second one stays set and makes the later StartBurn do nothing.
    EXPECT_TRUE(part->IsCorrosived);
    EXPECT_FALSE(part->IsCorrosive);
    EXPECT_EQ(mesh->VisiblePixelCount(), 0);
    EXPECT_TRUE(part->isBrokenBodyPart) << "its HP ran out on the way";
    const float hp = part->currentBodyPartsHP;
    part->StartBurn(unit->BurnColor, 3, 0.1f);
    Seconds(1);
    EXPECT_FLOAT_EQ(part->currentBodyPartsHP, hp) << "a consumed part burns no more";
}

TEST_F(FigureChain, FreezingStopsTheBurnAndFireThaws) {
    BodyParts* part = chain[1];
    // The effect object starts inactive, so finding it active later shows that StartFreeze
    // switched it on.
    bb::GameObject::Create("Freeze", &part->transform())->SetActive(false);
    part->Hurt().FxFreeze = part->transform().Find("Freeze");
    part->StartBurn(unit->BurnColor, 3, 0.1f);
    part->StartFreeze();
    EXPECT_TRUE(part->IsFreeze);
    EXPECT_FALSE(part->IsCorrosive);
    EXPECT_TRUE(part->HurtOrNone().FxFreeze->gameObject()->activeSelf());
    const float hp = part->currentBodyPartsHP;
    // Half a second would fit several ticks of 3 HP, so unchanged HP means that the burn really
    // stopped.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(part->currentBodyPartsHP, hp) << "a frozen part does not burn";
    // Clearing this flag does not thaw a part that is already frozen; the fire does that. It only
    // makes the last StartFreeze have no effect.
    part->IsCanFreeze = false;
    part->StartBurn(unit->BurnColor, 3, 0.1f);
    Frames(1);
    EXPECT_FALSE(part->IsFreeze) << "fire thaws";
    EXPECT_FALSE(part->HurtOrNone().FxFreeze->gameObject()->activeSelf());
    part->StartFreeze();
    EXPECT_FALSE(part->IsFreeze) << "this part cannot freeze";
}

// ---- Joints while frozen ----

class FrozenJoint : public FigureRig {};

TEST_F(FrozenJoint, LocksAtTheCurrentAngleAndThawsBackToItsLimits) {
    AddPart(RigPart("Upper", {0, 0}));
    BodyParts* lower = AddPart(RigPart("Lower", {0, -0.4f}).Joint("Upper"));
    // x and y are the angle limits and z is the break force. Thawing reads all three back from
    // here, so the field must keep the unfrozen values while the joint is locked.
    lower->AngleHigh = {-40, 60, 900};
    lower->SetJointLimits();
    Start();
    bb::HingeJoint2D* joint = lower->joint2D.Get();
    lower->StartFreeze();
    // Equal limits leave the hinge no play, which is what locks it.
    EXPECT_FLOAT_EQ(joint->limits().min, joint->limits().max);
    EXPECT_FLOAT_EQ(joint->breakForce(), lower->BreakForceInFreeze);
    lower->DisableFreeze();
    EXPECT_FLOAT_EQ(joint->limits().min, -40);
    EXPECT_FLOAT_EQ(joint->limits().max, 60);
    EXPECT_FLOAT_EQ(joint->breakForce(), 900);
    // Without a break strength of its own the part keeps the frozen one.
    lower->AngleHigh.z = 0;
    // The joint enters this round with a break force of 900, so the frozen value found at the end
    // comes from this freeze and was left alone by the thaw.
    lower->StartFreeze();
    lower->DisableFreeze();
    EXPECT_FLOAT_EQ(joint->breakForce(), lower->BreakForceInFreeze);
}

// ---- The figure's own settings ----

class FigureSetup : public FigureRig {
protected:
    void SetUp() override {
        FigureRig::SetUp();
        head = AddPart(RigPart("Head", {0, 0.5f}).Mesh(10));
        body = AddPart(RigPart("Body", {0, 0}).Mesh(10));
        Start();
    }
    BodyParts* head = nullptr;
    BodyParts* body = nullptr;
};

TEST_F(FigureSetup, SuperFiguresHaveMetalMeshesAndShowTheirIcon) {
    bb::GameObject* icon = bb::GameObject::Create("IconSuper", &root->transform());
    icon->SetActive(false);
    unit->IconSuper = icon;
    unit->SetSuperUnit(50);
    EXPECT_TRUE(icon->activeSelf());
    for (BodyParts* p : {head, body}) EXPECT_EQ(p->meshBreak->meshMaterial, MeshMaterial::METAL);
    const int pixels = body->meshBreak->VisiblePixelCount();
    // Both blows have the same place and size and differ only in material, so the material alone
    // decides whether texels go.
    body->TakeDmg(1, {body->transform().position().xy()}, nullptr, MeshMaterial::BRICK, 2, false);
    EXPECT_EQ(body->meshBreak->VisiblePixelCount(), pixels) << "only metal cuts a super figure";
    body->TakeDmg(1, {body->transform().position().xy()}, nullptr, MeshMaterial::METAL, 2, false);
    EXPECT_LT(body->meshBreak->VisiblePixelCount(), pixels);
}

TEST_F(FigureSetup, ClothesGoToTheRenderersOfTheirSlot) {
    bb::GameObject* upper = bb::GameObject::Create("Shirt", &body->transform());
    bb::GameObject* lower = bb::GameObject::Create("Shirt1", &body->transform());
    unit->Shirts = {upper->AddComponent<bb::SpriteRenderer>(), lower->AddComponent<bb::SpriteRenderer>()};
    // Entry i of the positions and scales goes to renderer i of the slot. With one entry for two
    // shirts, the second keeps its place.
    unit->SetClothes("PoliceShirt", ClothesType::Shirt, {{0.1f, 0}}, {{2, 3}});
    EXPECT_EQ(upper->transform().localPosition(), (bb::Vec3{0.1f, 0, 0}));
    EXPECT_FLOAT_EQ(upper->transform().localScale().y, 3);
    EXPECT_EQ(lower->transform().localPosition(), (bb::Vec3{0, 0, 0})) << "no entry for the second piece";
    // Addresses are compared because the call hands out the figure's own list, not a copy.
    EXPECT_EQ(&unit->ClothesRenderers(ClothesType::LShoe), &unit->LShoe);
    EXPECT_EQ(&unit->ClothesRenderers(ClothesType::Hat), &unit->Hats);
}

TEST_F(FigureSetup, AFigureNeverTouchesItself) {
    unit->IgnoreAll();
    bb::Collider2D* a = head->polygonCollider.Get();
    bb::Collider2D* b = body->polygonCollider.Get();
    // Zero has to be ruled out first, since two colliders without a group would also compare
    // equal.
    EXPECT_NE(a->effectiveGroup(), 0);
    EXPECT_EQ(a->effectiveGroup(), b->effectiveGroup());
    EXPECT_FALSE(physics.ShouldCollide(*a, *b));

    bb::GameObject* seat = bb::GameObject::Create("Seat");
    auto* seatCollider = seat->AddComponent<bb::BoxCollider2D>();
    // Checked before the call as well, so that the later result is known to come from
    // IgnoreCollisionsWithBodys.
    EXPECT_TRUE(physics.ShouldCollide(*seatCollider, *a));
    unit->IgnoreCollisionsWithBodys(seatCollider);
    EXPECT_FALSE(physics.ShouldCollide(*seatCollider, *a));
    EXPECT_FALSE(physics.ShouldCollide(*seatCollider, *b));
}

TEST_F(FigureSetup, PartsAreFoundByTheirObjectsInstanceId) {
    EXPECT_EQ(unit->GetBodyParts(body->BodyPartsID()), body);
    EXPECT_EQ(unit->GetBodyParts("no such id"), nullptr);
    EXPECT_EQ(FindBodyParts(head->BodyPartsID(), false), head);
    // The text starts with digits but is not a number as a whole, so it must not be read as 12.
    EXPECT_EQ(FindBodyParts("12x", false), nullptr);
    unit->UpdateHp(0);
    EXPECT_EQ(FindBodyParts(head->BodyPartsID(), true), nullptr) << "dead figures are left out on request";
}

TEST_F(FigureSetup, ADeadlySurfaceKillsAFigureThatTouchesIt) {
    bb::GameObject* saw = bb::GameObject::Create("Saw");
    auto* deadly = saw->AddComponent<DeadEffectImpact>();
    deadly->ImpactLayer = 1 << 8;
    bb::Collision2D contact;
    contact.gameObject = head->gameObject();
    // Each exclusion is tried alone and undone before the next, so each survival has one cause.
    // The last contact has none left and kills, which also shows that the earlier ones failed only
    // because of their exclusion.
    deadly->IdImpacteds.push_back(head->gameObject()->GetInstanceID());
    deadly->OnCollisionEnter2D(contact);
    EXPECT_FALSE(unit->isDeath) << "an excluded object";
    deadly->IdImpacteds.clear();
    deadly->UnitImpacteds.emplace_back(unit);
    deadly->OnCollisionEnter2D(contact);
    EXPECT_FALSE(unit->isDeath) << "an excluded figure";
    deadly->UnitImpacteds.clear();
    deadly->ImpactLayer = 1 << 9;
    deadly->OnCollisionEnter2D(contact);
    EXPECT_FALSE(unit->isDeath) << "another layer";
    deadly->ImpactLayer = 1 << 8;
    deadly->OnCollisionEnter2D(contact);
    EXPECT_TRUE(unit->isDeath);
}

TEST_F(FigureSetup, JointBreaksAreReportedWithTheJointsObject) {
    auto* detector = body->gameObject()->AddComponent<JointBreakDetection>();
    bb::GameObject* seen = nullptr;
    detector->OnBreakJoint.AddListener([&](bb::GameObject* go) { seen = go; });
    auto* hinge = body->gameObject()->AddComponent<bb::HingeJoint2D>();
    // The handler is called directly, without breaking the hinge in a simulation. Listeners
    // receive the object that carries the joint, not the joint itself.
    detector->OnJointBreak2D(*hinge);
    EXPECT_EQ(seen, body->gameObject());
}

}  // namespace
}  // namespace game::testing
