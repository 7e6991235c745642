// Fire and ice on a standing figure: fire spreads part by part in rings 0.05 s apart and more, a
// frozen part's joint is locked, and fire thaws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "game/figures/BodyParts.h"
#include "game/figures/MeshCanBreak.h"
#include "scenarios/FigureScenario.h"

namespace bb::scenario {
namespace {

// Checks how burning, acid and freezing act on the parts of a spawned figure, from its joints down
// to the pixels of its textures. Each test spawns a figure, lets it run for a second, starts an
// effect on a part and reads the result from the part's flags, joint or picture once frames have
// run. The spread tests share IgnitionTimes, which has to be called straight after the effect
// starts because its clock begins at its own first sample. It serves fire and acid alike, since
// both show in IsCorrosive.
class FigureFireIceTest : public FigureScenario {
protected:
    game::BodyParts* Part(game::Unit* unit, const std::string& name) {
        Transform* t = unit->transform().Find(name);
        return t ? t->gameObject()->GetComponent<game::BodyParts>() : nullptr;
    }
    // Seconds after the start at which each part caught fire, watched frame by frame.
    std::map<std::string, float> IgnitionTimes(game::Unit* unit, float seconds) {
        std::map<std::string, float> times;
        const int frames = static_cast<int>(seconds * 60);
        // The flags are read before the frame runs, so a part lit by the triggering call itself
        // gets time 0. Both ends count: 1.2 s gives f = 0 to 72, which is 73 samples and 73 frames
        // run.
        for (int f = 0; f <= frames; ++f) {
            for (const auto& ref : unit->bodyParts)
                if (game::BodyParts* p = ref.Get();
                    p && p->IsCorrosive && !times.count(p->gameObject()->name))
                    times[p->gameObject()->name] = f / 60.0f;
            driver->RunFrames(1);
        }
        return times;
    }
};

TEST_F(FigureFireIceTest, FireSpreadsPartByPartInRings) {
    game::Unit* unit = SpawnUnit("Human", {0, kStandY});
    Seconds(1);
    // Rings: the foot at 0, its neighbours 0.05 later, theirs 0.10 after that, then 0.15, ...
    const float ring[] = {0, 0.05f, 0.15f, 0.30f, 0.50f, 0.75f};
    unit->TriggerFire(Part(unit, "FootR"), 0, 1, 0.1f);
    std::map<std::string, float> times = IgnitionTimes(unit, 1.2f);
    // The size is checked before any lookup by name, because operator[] on a map adds a missing
    // name with time 0 and so changes the count.
    ASSERT_EQ(times.size(), 15u) << "every part of a person burns";
    EXPECT_LE(times["FootR"], 0.02f);
    const float frame = 1 / 60.0f;
    std::map<int, int> perRing;
    // A wait never ends in the frame it began, and every wait starts in the frame its igniter caught
    // fire, so ring r may lag by up to r + 1 frames.
    for (const auto& [name, t] : times) {
        // Stays -1 when the time fits no ring. Ring 2, for example, accepts 0.149 to 0.201 s (0.15
        // plus three frames, with 0.001 of slack on both sides) and ring 3 starts at 0.299, so a
        // part lit at 0.25 fails. The windows do not overlap, so at most one ring matches.
        int nearest = -1;
        for (int r = 0; r < 6; ++r)
            if (t >= ring[r] - 0.001f && t <= ring[r] + (r + 1) * frame + 0.001f) nearest = r;
        EXPECT_GE(nearest, 0) << name << " caught fire between the rings, at " << t;
        ++perRing[nearest];
    }
    EXPECT_EQ(perRing[0], 1);
    EXPECT_GE(perRing.size(), 3u) << "the fire needs several rings to reach the head";
    EXPECT_GT(times["Head"], times["BodyDown"]);
    EXPECT_GT(times["BodyDown"], times["LegDownR"]);
}

TEST_F(FigureFireIceTest, APartThatCannotBurnStopsTheFire) {
    game::Unit* robot = SpawnUnit("Robot", {0, kStandY});
    Seconds(1);
    robot->TriggerFire(Part(robot, "FootR"), 0, 1, 0.1f);
    std::map<std::string, float> times = IgnitionTimes(robot, 0.6f);
    // An empty map means that not even the foot handed to TriggerFire caught fire, so there was
    // nothing to spread from.
    EXPECT_TRUE(times.empty()) << "metal does not burn";
}

TEST_F(FigureFireIceTest, ABurningPartIsEatenAwaySpotBySpot) {
    game::Unit* unit = SpawnUnit("Human", {0, kStandY});
    Seconds(1);
    game::BodyParts* hand = Part(unit, "HandL");
    const int pixels = hand->meshBreak->VisiblePixelCount();
    hand->StartBurn(unit->BurnColor, 2, 0.05f);
    Seconds(2);
    EXPECT_LT(hand->meshBreak->VisiblePixelCount(), pixels);
    EXPECT_LT(hand->currentBodyPartsHP, hand->MaxBodyPartsHP);
    Seconds(20);
    EXPECT_TRUE(hand->IsCorrosived) << "burned away completely";
    EXPECT_FALSE(hand->IsCorrosive);
    EXPECT_EQ(hand->meshBreak->VisiblePixelCount(), 0);
    EXPECT_TRUE(hand->HurtOrNone().CorrosiveFXs.empty()) << "the flames went out";
}

TEST_F(FigureFireIceTest, AFrozenJointIsLockedUntilFireThawsIt) {
    game::Unit* unit = SpawnUnit("Human", {0, kStandY});
    Seconds(1);
    game::BodyParts* forearm = Part(unit, "ArmDownR");
    game::BodyParts* hand = Part(unit, "HandR");
    // Bend the elbow a little, then freeze it there.
    forearm->rgBody->AddForce({0.6f, 0.4f}, ForceMode2D::Impulse);
    Seconds(0.3f);
    forearm->StartFreeze();
    // Read once, after the freeze, and not updated in the loop below: the 2 degrees allowed cover
    // the drift of all five knocks together, not of each one.
    const float angle = forearm->joint2D->jointAngle();
    EXPECT_TRUE(forearm->IsFreeze);
    EXPECT_TRUE(forearm->HurtOrNone().FxFreeze->gameObject()->activeSelf()) << "the ice shows";
    // Equal limits leave the joint no range to turn in, which is what holds the elbow against the
    // pushes on the hand.
    EXPECT_FLOAT_EQ(forearm->joint2D->limits().min, forearm->joint2D->limits().max);
    EXPECT_FLOAT_EQ(forearm->joint2D->breakForce(), forearm->BreakForceInFreeze);
    for (int i = 0; i < 5; ++i) {
        hand->rgBody->AddForce({3, -2}, ForceMode2D::Impulse);
        Seconds(0.2f);
        EXPECT_NEAR(forearm->joint2D->jointAngle(), angle, 2.0f) << "the elbow does not move";
    }
    unit->TriggerFire(forearm, 0, 0.5f, 0.2f);
    Seconds(0.2f);
    EXPECT_FALSE(forearm->IsFreeze) << "fire thaws";
    EXPECT_FALSE(forearm->HurtOrNone().FxFreeze->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(forearm->joint2D->limits().min, forearm->AngleHigh.x);
    EXPECT_FLOAT_EQ(forearm->joint2D->limits().max, forearm->AngleHigh.y);
    // Freezing a burning part puts its fire out.
    forearm->StartFreeze();
    EXPECT_FALSE(forearm->IsCorrosive);
    EXPECT_TRUE(forearm->HurtOrNone().CorrosiveFXs.empty());
}

TEST_F(FigureFireIceTest, AcidSpreadsLikeFireAndTintsTheParts) {
    game::Unit* robot = SpawnUnit("Robot", {0, kStandY});
    Seconds(1);
    // StartAcid is a coroutine, so it has to be handed to StartCoroutine on the figure, whereas
    // TriggerFire is called directly.
    robot->StartCoroutine(robot->StartAcid(Part(robot, "Head"), 0, 1, 0.1f));
    std::map<std::string, float> times = IgnitionTimes(robot, 1.0f);
    EXPECT_EQ(times.size(), 15u) << "acid eats metal that cannot burn";
    EXPECT_NEAR(times["Head"], 0, 0.02f);
}

// Fire tints only what shows: the burnt torso keeps the outline of its picture.
TEST_F(FigureFireIceTest, ABurntPartKeepsItsOutline) {
    game::Unit* unit = SpawnUnit("Human", {0, kStandY});
    Seconds(1);
    RunOk(R"([{"burn": {"unit": ")" + unit->id + R"(", "part": "BodyUp", "dmg": 0.2, "rate": 0.05}}])");
    Seconds(1.5f);
    game::BodyParts* torso = Part(unit, "BodyUp");
    ASSERT_TRUE(torso->IsCorrosive);
    const game::MeshCanBreak& mesh = *torso->meshBreak;
    const Texture& base = *mesh.baseTexture;
    const Texture& shown = *mesh.cloneTexture;
    int outside = 0, tinted = 0;
    // Rounds to the nearest byte, so 0.5 becomes 128 where a plain cast would give 127. The count
    // below compares whole pixels for equality, and one step of difference in a channel would lose
    // the match.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
    const Color c = unit->BurnColor;
    const Image::Rgba burn{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    for (int y = 0; y < base.height(); ++y)
        for (int x = 0; x < base.width(); ++x) {
            const Image::Rgba p = shown.GetPixel32(x, y);
            // Counts pixels that are fully transparent in the base picture but visible in the
            // shown one. Only alpha is looked at, so a changed colour under alpha 0 does not
            // count.
            outside += base.GetPixel32(x, y).a == 0 && p.a != 0;
            tinted += p == burn;
        }
    EXPECT_GT(tinted, 30) << "the fire has tinted spots";
    EXPECT_EQ(outside, 0) << "nothing outside the outline was painted";
}

}  // namespace
}  // namespace bb::scenario
