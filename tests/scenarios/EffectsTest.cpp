// Bombs and syringes through the shipped templates in the City map: a grenade's blast hurts and
// throws by distance and breaks a crate, a black hole pulls and a tornado lifts, fire and freeze
// bombs set parts burning or frozen, a conversion bomb makes zombies of team 3, and each syringe
// does its one thing when its needle touches a figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/physics/Rigidbody2D.h"
#include "game/figures/BodyParts.h"
#include "game/figures/MeshCanBreak.h"
#include "game/items/ActivityItem.h"
#include "game/items/effects/BlackHole.h"
#include "game/items/effects/BombFuse.h"
#include "engine/render/Camera.h"
#include "game/items/effects/Explosion.h"
#include "game/items/effects/PulseRing.h"
#include "game/items/effects/Snow_Dense.h"
#include "game/items/effects/Syringes.h"
#include "scenarios/WorldScenario.h"

namespace bb::scenario {
namespace {

using game::MaterialController;

// Spawns bombs and syringes near figures and crates, sets them off and compares hit points,
// positions, part flags and haptics with what was noted before. A bomb test lets the scene settle,
// takes its baselines, calls Use and then waits out the delay that FuseOf reads from the item.
// Syringes are either dropped onto a figure or have their needle's collision handler called by
// hand. Spent items and converted figures leave the world, so tests watch an object's end through
// a Ref and look figures up again with UnitsOf rather than reuse old pointers.
class EffectsTest : public WorldScenario {
public:
    // Uses an item as its popup's use button does and waits out its fuse.
    void Use(game::ItemController* item) {
        ASSERT_NE(item, nullptr);
        item->Activity()->ActiveItem(true, true);
        // These two frames, about 0.03 s, already count towards the fuse, so a caller's own wait
        // begins that much later.
        driver->RunFrames(2);
    }
    // Read from the spawned item, so the waits follow the template if its delay changes. The item
    // must still exist, so ask before it goes off or while it is known to be alive.
    float FuseOf(game::ItemController* item) {
        return item->gameObject()->GetComponent<game::BombFuse>()->delay;
    }
    MaterialController* CrateAt(Vec2 at) {
        GameObject* go = Spawn("WoodenBox", at);
        // A failed spawn comes back as null, which lets the caller assert on it instead of
        // crashing here.
        return go ? go->GetComponent<game::MaterialController>() : nullptr;
    }
    // Hit points of all parts: unlike the figure's, they do not stop at a death.
    static float PartsHp(const game::Unit* unit) {
        float sum = 0;
        // A part whose reference has gone adds 0, so losing a part lowers the sum just as damage
        // does.
        for (const Ref<game::BodyParts>& p : unit->BodyParts()) sum += p ? p->currentBodyPartsHP : 0;
        return sum;
    }
    std::vector<game::Unit*> UnitsOf(const std::string& codeName) {
        std::vector<game::Unit*> found;
        // A figure on its way out may still be listed in the registry. Skipping it keeps a
        // converted human from being counted beside the zombie that replaced it.
        for (const Ref<game::Unit>& u : registry->units)
            if (u && !u->gameObject()->IsDestroying() && u->codeName == codeName) found.push_back(u.Get());
        return found;
    }
};

TEST_F(EffectsTest, AGrenadeHurtsAndThrowsByDistanceAndBreaksACrate) {
    game::Unit* nearUnit = SpawnUnit("Human", {1.2f, 1.2f});
    game::Unit* farUnit = SpawnUnit("Human", {3.1f, 1.2f});
    game::Unit* outside = SpawnUnit("Human", {-7, 1.2f});
    MaterialController* crate = CrateAt({-1.2f, 0.6f});
    game::ItemController* grenade = SpawnItem("Grenade", {0, 0.5f});
    ASSERT_TRUE(nearUnit && farUnit && outside && crate && grenade);
    // The Ref turns false when the grenade is destroyed, whereas the raw pointer would dangle and
    // could not be tested.
    Ref<game::ItemController> spent(grenade);
    // The figures and the crate come to rest first, so that movement measured later comes from the
    // blast and not from the drop after spawning.
    Seconds(1);
    const float nearHp = PartsHp(nearUnit), farHp = PartsHp(farUnit), outsideHp = outside->currentHp;
    const Vec2 nearAt = nearUnit->PosMain(), farAt = farUnit->PosMain(), outsideAt = outside->PosMain();
    Use(grenade);
    // Stops roughly 0.07 s before the blast: 0.1 s short of the fuse, less the two frames that Use
    // ran. The 0.2 s that follow carry the test past it.
    Seconds(FuseOf(grenade) - 0.1f);
    EXPECT_FLOAT_EQ(PartsHp(nearUnit), nearHp) << "nothing before the fuse burns down";
    Seconds(0.2f);
    EXPECT_EQ(Ask("haptics")["last"], "HeavyImpact");
    const Json plays = Ask("audio")["plays"];
    EXPECT_TRUE(std::any_of(plays.begin(), plays.end(), [](const Json& p) {
        return p["clip"].get<std::string>().find("Explosion") != std::string::npos;
    })) << plays.dump();
    // Losses are summed over the parts, because the near figure may die and its own hit points
    // would then stop falling while its parts still take damage.
    const float nearLost = nearHp - PartsHp(nearUnit), farLost = farHp - PartsHp(farUnit);
    EXPECT_GT(farLost, 0);
    EXPECT_GT(nearLost, farLost) << "more of the near figure is in range";
    EXPECT_FLOAT_EQ(outside->currentHp, outsideHp);
    EXPECT_TRUE(crate->isDeath) << "the crate breaks";
    Seconds(0.3f);
    // Thrown away from the blast and upwards; the figure beyond the radius stays.
    EXPECT_GT(nearUnit->PosMain().x - nearAt.x, 0.3f);
    EXPECT_GT(farUnit->PosMain().x - farAt.x, 0.1f);
    EXPECT_LT(Vec2::Distance(outside->PosMain(), outsideAt), 0.05f);
    EXPECT_FALSE(spent) << "the spent grenade is gone";
    EXPECT_EQ(Ask("registry")["items"], 0) << "the spent grenade leaves the world";
}

TEST_F(EffectsTest, TheSharedPushGrowsWithDistanceUpToOneUnit) {
    // Power 10: a body half a unit away gets an impulse of 5, one three units away 10.
    game::ItemController* grenade = SpawnItem("Grenade", {0, 6});
    auto* blast = grenade->gameObject()->GetComponentInChildren<game::Explosion>();
    ASSERT_NE(blast, nullptr);
    blast->Power = 10;
    // Without damage the crates stay whole, and the push alone can be measured on them.
    blast->Dmg = 0;
    blast->isShowFX = false;
    MaterialController* nearCrate = CrateAt({0.5f, 6});
    MaterialController* farCrate = CrateAt({3, 6});
    Rigidbody2D* nearBody = nearCrate->gameObject()->GetComponent<Rigidbody2D>();
    Rigidbody2D* farBody = farCrate->gameObject()->GetComponent<Rigidbody2D>();
    // With gravity off, the speed read after the blast comes from the blast alone.
    for (Rigidbody2D* rb : {nearBody, farBody}) rb->SetGravityScale(0);
    // The grenade's item body and the body of its inner part are both taken out of the simulation,
    // so that they neither fall nor knock against the nearby crate.
    grenade->Rg->SetSimulated(false);
    grenade->body->gameObject()->GetComponent<Rigidbody2D>()->SetSimulated(false);
    driver->RunFrames(1);
    // The positions are set again after the frame has run, so that the distances are exactly 0.5
    // and 3 when the blast is used.
    blast->transform().SetPosition(Vec2{0, 6});
    nearBody->SetPosition({0.5f, 6});
    farBody->SetPosition({3, 6});
    for (Rigidbody2D* rb : {nearBody, farBody}) rb->SetVelocity({0, 0});
    blast->range = 3.5f;
    blast->Use();
    // The bodies start at rest, so mass times speed is the impulse they received, whatever a crate
    // weighs.
    const float nearImpulse = nearBody->velocity().Length() * nearBody->mass();
    const float farImpulse = farBody->velocity().Length() * farBody->mass();
    // The distance, capped at 1, multiplies the power: 0.5 * 10 = 5 for the near crate, while 3 is
    // capped to 1 and gives 10 for the far one.
    EXPECT_NEAR(nearImpulse, 5, 0.05f);
    EXPECT_NEAR(farImpulse, 10, 0.1f);
}

TEST_F(EffectsTest, ABlackHolePullsAndATornadoPullsTwiceAsHardAndLifts) {
    game::ItemController* hole = SpawnItem("BlackHoleBomb", {0, 0.3f});
    MaterialController* inRange = CrateAt({2, 0.6f});
    MaterialController* beyond = CrateAt({6, 0.6f});
    Seconds(1);
    const Vec2 inAt = inRange->transform().position().xy(), beyondAt = beyond->transform().position().xy();
    Ref<game::ItemController> alive(hole);
    Use(hole);
    Seconds(FuseOf(hole) + 1);
    auto* effect = hole->gameObject()->GetComponentInChildren<game::BlackHole>();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isUse);
    const Vec2 c = effect->transform().position().xy();
    // Both distances are measured from the effect's own centre, which need not be where the bomb
    // was spawned. The crate must have come at least half a unit closer.
    EXPECT_LT(Vec2::Distance(inRange->transform().position().xy(), c), Vec2::Distance(inAt, c) - 0.5f);
    EXPECT_LT(Vec2::Distance(beyond->transform().position().xy(), beyondAt), 0.05f);

    // The pull at the same spot: a tornado's is twice the black hole's, plus a lift.
    const Vec2 at = c + Vec2{2, 0};
    const Vec2 plain = effect->PullOn(at);
    effect->isTornado = true;
    const Vec2 twisted = effect->PullOn(at);
    // The flag is put back because the hole is still at work and the test goes on to wait for its
    // end.
    effect->isTornado = false;
    // At this distance the plain pull is half the intensity, pointing left. The tornado's is
    // therefore the full intensity to the left, with half the intensity upwards.
    EXPECT_NEAR(twisted.x, 2 * plain.x, 1e-4f);
    EXPECT_NEAR(twisted.y, effect->intensity / 2, 1e-4f);
    EXPECT_NEAR(plain.x, -effect->intensity / 2, 1e-4f);

    game::ItemController* tornado = SpawnItem("TornadoBomb", {-8, 0.3f});
    MaterialController* lifted = CrateAt({-9.2f, 0.6f});
    Seconds(1);
    const float restY = lifted->transform().position().y;
    Use(tornado);
    float highest = restY;
    // The peak is tracked frame by frame over 3 seconds, fuse included, because the crate may have
    // dropped again by the end.
    for (int i = 0; i < 180; ++i) {
        driver->RunFrames(1);
        highest = std::max(highest, lifted->transform().position().y);
    }
    EXPECT_GT(highest, restY + 0.3f) << "the tornado lifts the crate";
    // After its life the hole leaves the world.
    Seconds(5);
    EXPECT_FALSE(alive);
}

TEST_F(EffectsTest, FireAndFreezeBombsSetPartsBurningAndFrozen) {
    struct Case {
        const char* bomb;
        // Each bomb brings its own test for a part, so one loop can count affected parts without
        // knowing which flag is meant.
        std::function<bool(const game::BodyParts&)> affected;
        const char* pulse;  // the haptic kind felt when it goes off
    };
    const Case cases[] = {
        {"FireBomb", [](const game::BodyParts& p) { return p.IsCorrosive; }, "MediumImpact"},
        {"FreezeBomb", [](const game::BodyParts& p) { return p.IsFreeze; }, "Rigid"},
    };
    float x = -6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bomb);
        game::Unit* target = SpawnUnit("Human", {x, 1.2f});
        game::Unit* beyond = SpawnUnit("Human", {x + 5, 1.2f});
        game::ItemController* bomb = SpawnItem(c.bomb, {x + 0.5f, 0.5f});
        ASSERT_TRUE(target && beyond && bomb);
        Ref<game::ItemController> spent(bomb);
        const float fuse = FuseOf(bomb);
        Seconds(1);
        // The counter is compared as well as the kind of the last pulse, so one bomb must give
        // exactly one new pulse.
        const int pulses = Ask("haptics")["count"].get<int>();
        Use(bomb);
        Seconds(fuse + 0.6f);
        EXPECT_EQ(Ask("haptics")["count"].get<int>(), pulses + 1);
        EXPECT_EQ(Ask("haptics")["last"], c.pulse);
        int hit = 0;
        // The condition adds 1 for an affected part and 0 for an unaffected or missing one.
        for (const Ref<game::BodyParts>& p : target->BodyParts()) hit += p && c.affected(*p);
        EXPECT_GE(hit, 6);
        for (const Ref<game::BodyParts>& p : beyond->BodyParts()) EXPECT_FALSE(p && c.affected(*p));
        driver->RunFrames(1);
        EXPECT_FALSE(spent) << "the bomb removes itself";
        // The second round moves to x = 6, with its far figure at 11, well away from the first
        // pair at -6 and -1, which is still in the world.
        x += 12;
    }
}

TEST_F(EffectsTest, AConversionBombTurnsTargetFiguresIntoZombiesOfTeamThreeOnceEach) {
    game::Unit* a = SpawnUnit("Human", {-0.8f, 1.2f});
    game::Unit* b = SpawnUnit("Human", {0.8f, 1.2f});
    game::Unit* robot = SpawnUnit("Robot", {1.6f, 1.2f});  // not a target kind
    game::ItemController* bomb = SpawnItem("ZombieBomb", {0, 0.5f});
    Seconds(1);
    // The places are noted now because the conversion replaces both figures, and the old pointers
    // must not be read afterwards.
    const Vec2 aAt = a->PosMain(), bAt = b->PosMain();
    const std::string aId = a->id, bId = b->id;
    Use(bomb);
    Seconds(FuseOf(bomb));
    driver->RunFrames(2);
    EXPECT_TRUE(UnitsOf("Human").empty());
    EXPECT_EQ(UnitsOf("Robot").size(), 1u);
    std::vector<game::Unit*> zombies = UnitsOf("Zombie");
    ASSERT_EQ(zombies.size(), 2u) << "each once, however many parts were in range";
    std::vector<float> xs;
    for (game::Unit* z : zombies) {
        EXPECT_EQ(z->TeamID(), 3);
        xs.push_back(z->transform().position().x);
    }
    // The registry's order need not match the places. Sorted from left to right, xs[0] belongs to
    // the figure spawned at -0.8 and xs[1] to the one at 0.8.
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], aAt.x, 0.3f);
    EXPECT_NEAR(xs[1], bAt.x, 0.3f);
    (void)robot;
    (void)aId;
    (void)bId;
}

TEST_F(EffectsTest, EachSyringeDoesItsOneThingWhenItsNeedleTouchesAFigure) {
    struct Case {
        const char* syringe;
        bool killFirst;
        // The lambdas capture nothing, so the fixture is passed in; the zombie case needs it to
        // find the figure that replaced the human.
        std::function<void(EffectsTest&, game::Unit*)> check;
    };
    const Case cases[] = {
        {"AcidSyringe", false, [](EffectsTest&, game::Unit* u) {
             int corroding = 0;
             for (const Ref<game::BodyParts>& p : u->BodyParts()) corroding += p && p->IsCorrosive;
             // One corroding part is enough, as the drop decides which parts the needle reaches.
             EXPECT_GE(corroding, 1);
             EXPECT_LT(u->currentHp, u->MaxHp);
         }},
        {"HeartSyringe", true, [](EffectsTest&, game::Unit* u) {
             EXPECT_FALSE(u->isDeath);
             EXPECT_GT(u->currentHp, 0.9f * u->MaxHp);  // full at the revival, then a bump or two
         }},
        {"HeavySyringe", false, [](EffectsTest&, game::Unit* u) {
             for (const Ref<game::BodyParts>& p : u->BodyParts()) {
                 if (!p || !p->rgBody) continue;
                 EXPECT_FLOAT_EQ(p->rgBody->gravityScale(), 2);
             }
         }},
        {"WeightlessSyringe", false, [](EffectsTest&, game::Unit* u) {
             for (const Ref<game::BodyParts>& p : u->BodyParts()) {
                 if (!p || !p->rgBody) continue;
                 EXPECT_FLOAT_EQ(p->rgBody->gravityScale(), 0);
                 EXPECT_TRUE(p->isWeightless);
             }
         }},
        {"ZombieSyringe", false, [](EffectsTest& t, game::Unit*) {
             EXPECT_TRUE(t.UnitsOf("Human").empty()) << "the old figure is gone";
             std::vector<game::Unit*> zombies = t.UnitsOf("Zombie");
             ASSERT_EQ(zombies.size(), 1u);
             EXPECT_EQ(zombies[0]->TeamID(), 3);
         }},
        {"SuperSyringe", false, [](EffectsTest&, game::Unit* u) {
             for (const Ref<game::BodyParts>& p : u->BodyParts()) {
                 if (p && p->meshBreak) {
                     EXPECT_EQ(p->meshBreak->meshMaterial, game::MeshMaterial::METAL);
                 }
             }
             EXPECT_TRUE(u->IconSuper && u->IconSuper->activeSelf());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.syringe);
        // Each case starts from a cleared registry. The zombie case expects no humans at all and
        // exactly one zombie, so figures left over from earlier cases would fail it.
        RunOk(R"([{"registry": "ClearCacheObj"}, {"frames": 2}])");
        game::Unit* unit = SpawnUnit("Human", {0, 1.2f});
        ASSERT_NE(unit, nullptr);
        Seconds(1);
        if (c.killFirst) {
            unit->UpdateHp(0);
            // The dead figure gets time to collapse, which is why the syringe is then released 0.6
            // above its main position and not 1.3 as over a standing one.
            Seconds(2);
            ASSERT_TRUE(unit->isDeath);
        }
        // Dropped needle first onto the figure.
        const Vec2 top = unit->PosMain() + Vec2{0, c.killFirst ? 0.6f : 1.3f};
        game::ItemController* syringe = SpawnItem(c.syringe, top);
        ASSERT_NE(syringe, nullptr);
        syringe->transform().SetRotation(-90);
        // Acid works after a delay in contact, so it gets 1.5 s where the others get 0.6. Building
        // a string makes this a comparison of text and not of two pointers.
        Seconds(c.syringe == std::string("AcidSyringe") ? 1.5f : 0.6f);
        // In the zombie case the figure behind this pointer has been replaced, and that check
        // leaves the argument unnamed and unused.
        c.check(*this, unit);
    }
}

TEST_F(EffectsTest, HeavinessMultipliesOnEveryTouchAndAcidNeedsTheSyringeToStay) {
    // Heavy: every part's mass doubles on each touch.
    game::Unit* unit = SpawnUnit("Human", {0, 1.2f});
    Seconds(1);
    std::vector<float> masses;
    for (const Ref<game::BodyParts>& p : unit->BodyParts()) masses.push_back(p->rgBody->mass());
    // Spawned 5 units away so that it does not touch the figure by itself; the three touches are
    // the handler calls below.
    game::ItemController* heavy = SpawnItem("HeavySyringe", {5, 0.3f});
    auto* needle = heavy->gameObject()->GetComponentInChildren<game::HeavySyringe>();
    ASSERT_NE(needle, nullptr);
    Collision2D touch;
    // One part is named as touched, yet the masses of all parts are checked: a touch anywhere
    // works on the whole figure.
    touch.gameObject = unit->BodyParts()[0]->gameObject();
    // Three doublings make 2 * 2 * 2 = 8, so a part of mass 1.5 would end at 12.
    for (int i = 0; i < 3; ++i) needle->OnCollisionEnter2D(touch);
    for (size_t i = 0; i < masses.size(); ++i)
        EXPECT_NEAR(unit->BodyParts()[i]->rgBody->mass(), masses[i] * 8, masses[i] * 1e-4f);

    // Acid: switched off within its delay, the syringe leaves the figure unharmed.
    game::Unit* other = SpawnUnit("Human", {-4, 1.2f});
    game::ItemController* acid = SpawnItem("AcidSyringe", {-8, 0.3f});
    Seconds(1);
    const float otherHp = other->currentHp;
    auto* acidNeedle = acid->gameObject()->GetComponentInChildren<game::AcidSyringe>();
    ASSERT_NE(acidNeedle, nullptr);
    touch.gameObject = other->BodyParts()[0]->gameObject();
    acidNeedle->OnCollisionEnter2D(touch);
    // Ten frames are about 0.17 s, which must stay below the acid's delay for the test to mean
    // anything.
    driver->RunFrames(10);
    acid->gameObject()->SetActive(false);
    // Longer than the 1.5 s that the dropped acid syringe gets in the test above, so a delayed
    // effect that was still pending would show by now.
    Seconds(2);
    for (const Ref<game::BodyParts>& p : other->BodyParts()) EXPECT_FALSE(p->IsCorrosive);
    EXPECT_FLOAT_EQ(other->currentHp, otherHp);
}

}  // namespace
}  // namespace bb::scenario

namespace bb::scenario {
namespace {

TEST_F(EffectsTest, OneSnowStormFollowsTheViewAndASecondSnowBombGoesBackToItsPool) {
    game::ItemController* first = SpawnItem("SnowBomb", {-1, 0.5f});
    game::ItemController* second = SpawnItem("SnowBomb", {1, 0.5f});
    Seconds(0.5f);
    Use(first);
    Seconds(FuseOf(first) + 0.2f);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // The component is found under the camera and not under the bomb: the storm has been moved
    // there so that it travels with the view.
    EXPECT_EQ(camera->gameObject()->GetComponentsInChildren<game::Snow_Dense>().size(), 1u);
    bool storm = false;
    for (Transform* child : camera->transform().children()) storm |= child->gameObject()->name.starts_with("SnowFX");
    EXPECT_TRUE(storm) << "the storm is shown under the camera";
    Use(second);
    Seconds(FuseOf(second) + 0.2f);
    // Still one after the second blast, so a storm that is already running keeps a second from
    // being added.
    EXPECT_EQ(camera->gameObject()->GetComponentsInChildren<game::Snow_Dense>().size(), 1u);
    EXPECT_FALSE(second->gameObject()->activeInHierarchy()) << "back in its pool";
    // The storm ends after its time and takes its spent bomb along, not the camera.
    Seconds(30);
    // The same camera must still be there before its children are searched, since the storm that
    // was removed had been hanging beneath it.
    ASSERT_EQ(Camera::main(), camera);
    EXPECT_TRUE(camera->gameObject()->GetComponentsInChildren<game::Snow_Dense>().empty());
}

}  // namespace
}  // namespace bb::scenario

namespace bb::scenario {
namespace {

TEST_F(EffectsTest, AZombieSyringeLeavesTheKindsItIgnoresAndConvertsEachFigureOnce) {
    game::Unit* zombie = SpawnUnit("Zombie", {-3, 1.2f});
    game::Unit* human = SpawnUnit("Human", {3, 1.2f});
    game::ItemController* syringe = SpawnItem("ZombieSyringe", {8, 0.3f});
    Seconds(1);
    auto* needle = syringe->gameObject()->GetComponentInChildren<game::ZombieSyringe>();
    ASSERT_NE(needle, nullptr);
    Collision2D touch;
    touch.gameObject = zombie->BodyParts()[0]->gameObject();
    needle->OnCollisionEnter2D(touch);
    driver->RunFrames(2);
    ASSERT_EQ(UnitsOf("Zombie").size(), 1u);
    // The pointers are compared, not just the count, because a zombie replaced by a new zombie
    // would also leave one in the list.
    EXPECT_EQ(UnitsOf("Zombie")[0], zombie) << "zombies are on the ignore list";
    // Two touches of the same figure in one step convert it once.
    touch.gameObject = human->BodyParts()[0]->gameObject();
    needle->OnCollisionEnter2D(touch);
    // No frame runs between the two touches, so the second arrives before the scene has moved on
    // from the first. The total of 2 is the untouched zombie plus one converted human.
    needle->OnCollisionEnter2D(touch);
    driver->RunFrames(2);
    EXPECT_TRUE(UnitsOf("Human").empty());
    EXPECT_EQ(UnitsOf("Zombie").size(), 2u);
    // Touching something on another layer does nothing.
    GameObject* crate = Spawn("WoodenBox", {-8, 0.6f});
    touch.gameObject = crate;
    needle->OnCollisionEnter2D(touch);
    EXPECT_EQ(UnitsOf("Zombie").size(), 2u);
}

}  // namespace
}  // namespace bb::scenario

namespace bb::scenario {
namespace {

TEST_F(EffectsTest, AnAntiOrganicBlastHurtsFleshLeavesCratesAndShowsItsGreenRing) {
    game::Unit* unit = SpawnUnit("Human", {1.2f, 1.2f});
    MaterialController* crate = CrateAt({-1.2f, 0.6f});
    game::ItemController* bomb = SpawnItem("AntiOrganicBomb", {0, 0.5f});
    ASSERT_TRUE(unit && crate && bomb);
    Ref<game::ItemController> spent(bomb);
    Seconds(1);
    auto* ring = bomb->gameObject()->GetComponentInChildren<game::PulseRing>(true);
    ASSERT_NE(ring, nullptr);
    // Both baselines are taken after the settling second, so bumps from the landing are not put
    // down to the blast.
    const float hp = PartsHp(unit), crateHp = crate->currentHp;
    const Vec2 crateAt = crate->transform().position().xy();
    EXPECT_FLOAT_EQ(ring->alpha, 0) << "nothing shows before it goes off";
    Use(bomb);
    Seconds(FuseOf(bomb) + 0.1f);
    // The figure must lose more than 20 points over its parts, so a slight bump does not pass for
    // the blast.
    EXPECT_LT(PartsHp(unit), hp - 20);
    EXPECT_FLOAT_EQ(crate->currentHp, crateHp);
    EXPECT_LT(Vec2::Distance(crate->transform().position().xy(), crateAt), 0.05f);
    EXPECT_EQ(Ask("haptics")["last"], "HeavyImpact");
    // The animation sends the ring out and fades it; then the spent bomb leaves.
    const float early = ring->scale;
    EXPECT_GT(ring->alpha, 0.5f);
    Seconds(0.4f);
    // The ring must have grown by more than one unit within 0.4 s, measured from a moment just
    // after the blast.
    EXPECT_GT(ring->scale, early + 1);
    // The animated field must also reach the transform, otherwise the number would grow while the
    // ring on screen stayed as it was.
    EXPECT_NEAR(ring->transform().localScale().x, ring->scale, 1e-4f);
    // The bomb is gone after this wait, so the ring, which belongs to it, is not read again.
    Seconds(0.4f);
    EXPECT_FALSE(spent);
}

}  // namespace
}  // namespace bb::scenario
