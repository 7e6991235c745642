// Items in a figure's hand and breakable objects, through the shipped templates in a sandbox map:
// pick-up with the grip seat, turning round with the holder, dropping, hold-to-fire, and a crate
// that breaks into falling pieces after enough hard bumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RelativeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/machines/RopeScript.h"
#include "game/machines/SolidsLinkVer2.h"
#include "game/machines/Switches.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/BodyParts.h"
#include "game/figures/ClothesManager.h"
#include "game/figures/Grabbing.h"
#include "game/items/ActivityItem.h"
#include "game/items/ItemCollisionDetect.h"
#include "game/items/TransformRotate.h"
#include "game/resources/ResourceCollection.h"
#include "scenarios/WorldScenario.h"

namespace bb::scenario {
namespace {

using ItemsTest = WorldScenario;

// Tries each collider of the item against each body part that has a polygon collider and gives
// false at the first pair that can still collide. An item without colliders also gives false,
// since the loops would then have tested nothing.
bool IgnoresHolder(const game::ItemController& item, const game::Unit& unit) {
    for (const Ref<Collider2D>& own : item.Colliders())
        for (const Ref<game::BodyParts>& part : unit.BodyParts())
            if (part->polygonCollider &&
                !Physics2D::GetIgnoreCollision(own.Get(), part->polygonCollider.Get()))
                return false;
    return !item.Colliders().empty();
}

TEST_F(ItemsTest, AFigurePicksUpAKnifeTurnsWithItAndDropsIt) {
    game::Unit* human = SpawnUnit("Human", {0, 1.2f});
    game::ItemController* knife = SpawnItem("Knife", {0.6f, 0.5f});
    game::ItemController* bat = SpawnItem("BaseballBat", {-1.5f, 0.5f});
    ASSERT_TRUE(human && knife && bat);
    // Without this the later check for a positive x scale would pass even if picking up never
    // touched the scale.
    knife->transform().SetLocalScale({-1, 1, 1});  // lying mirrored
    Seconds(1);
    EXPECT_NE(knife->id, bat->id);
    // The flag goes with the kind of key: false with the item's own id here, true with the
    // instance id of a game object as text below.
    EXPECT_EQ(registry->GetItemWeapon(bat->id, false, game::ItemSearchType::ALL), bat);
    EXPECT_EQ(registry->GetAllItemNotUsed(knife->gameObject()->InstanceIdText()), knife);
    // A contact with the blade finds the item as one with its root does.
    EXPECT_EQ(registry->GetItemWeapon(knife->body->gameObject()->InstanceIdText(), true,
                                      game::ItemSearchType::Void),
              knife);

    human->SetItemInHand(knife);
    EXPECT_EQ(knife->User(), human);
    EXPECT_TRUE(knife->IsUsed());
    EXPECT_EQ(knife->Hand.Get(), &human->grabbingR->transform());
    EXPECT_EQ(knife->transform().parent(), &human->grabbingR->transform());
    EXPECT_GT(knife->transform().localScale().x, 0);  // taken unmirrored
    // The pointer is kept through both turns: the joint's offsets must be PosSpam and angularR
    // while the holder faces right, and PosSpamL and angularL once it faces left.
    RelativeJoint2D* seat = knife->relativeBody.Get();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->linearOffset(), (Vec2{knife->PosSpam.x, knife->PosSpam.y}));
    EXPECT_FLOAT_EQ(seat->angularOffset(), knife->angularR);
    EXPECT_TRUE(IgnoresHolder(*knife, *human));
    Json entry = Ask("items");
    EXPECT_EQ(entry[0]["held"], true);
    EXPECT_EQ(entry[0]["user"], human->id);
    // Held items are no longer free weapons.
    EXPECT_EQ(
        registry->GetItemWeapon(knife->gameObject()->InstanceIdText(), true, game::ItemSearchType::Void),
        nullptr);
    // The key is the same as in the lookup above; only the search type differs, so a held item is
    // hidden from Void searches but still found by Used ones.
    EXPECT_EQ(
        registry->GetItemWeapon(knife->gameObject()->InstanceIdText(), true, game::ItemSearchType::Used),
        knife);
    Seconds(1);
    const Vec2 hand = human->grabbingR->transform().position().xy();
    EXPECT_LT(Vec2::Distance(knife->transform().position().xy(), hand), 0.05f);  // it hangs in the hand

    // Turning round carries the item: re-seated for the left, mirrored, still in the hand.
    human->Flip();
    EXPECT_LT(human->xDirView(), 0);
    EXPECT_EQ(knife->transform().parent(), &human->grabbingR->transform());
    EXPECT_LT(seat->transform().localScale().x, 0);
    EXPECT_EQ(seat->linearOffset(), (Vec2{knife->PosSpamL.x, knife->PosSpamL.y}));
    EXPECT_FLOAT_EQ(seat->angularOffset(), knife->angularL);
    EXPECT_TRUE(IgnoresHolder(*knife, *human));
    Seconds(1);
    EXPECT_LT(
        Vec2::Distance(knife->transform().position().xy(), human->grabbingR->transform().position().xy()),
        0.05f);
    human->Flip();
    EXPECT_GT(seat->transform().localScale().x, 0);

    // A second item for the same hand drops the first: it falls free and keeps its holder.
    Seconds(0.5f);
    // Read while the knife is still in the hand, because the swap on the next line lets it go and
    // the fall is measured from here.
    const float heldY = knife->Rg->position().y;
    human->SetRightItem(bat);
    EXPECT_EQ(bat->User(), human);
    EXPECT_EQ(knife->transform().parent(), nullptr);
    // User still names the old holder although the knife has no parent any more, so User alone
    // does not tell whether an item is in a hand.
    EXPECT_EQ(knife->User(), human);
    EXPECT_FLOAT_EQ(knife->Rg->gravityScale(), 1);
    Seconds(1.5f);
    EXPECT_LT(knife->Rg->position().y, heldY - 0.3f);  // fell to the ground
    EXPECT_LT(knife->Rg->position().y, 0.3f);
}

TEST_F(ItemsTest, TheBattleStartArmsFiguresWithTheNearestFreeWeapon) {
    game::Unit* a = SpawnUnit("Human", {-3, 1.2f});
    game::Unit* b = SpawnUnit("Human", {3, 1.2f});
    // The knife lies 0.3 from the first figure and 6.3 from the second, so there is no doubt which
    // of them is to get it.
    game::ItemController* knife = SpawnItem("Knife", {-3.3f, 0.3f});
    Seconds(1);
    RunOk(R"([{"registry": "StartBattle"}, {"frames": 1}])");
    EXPECT_EQ(knife->User(), a);
    EXPECT_TRUE(a->ActivityUnit()->ReadyFight);
    // The only weapon went to the other figure, yet this one must be ready to fight with bare
    // hands.
    EXPECT_TRUE(b->ActivityUnit()->ReadyFight);
    EXPECT_EQ(a->ActivityUnit()->TargetEnemy(), b);
}

TEST_F(ItemsTest, HoldingTheUseButtonFiresByTheReloadRate) {
    game::ItemController* knife = SpawnItem("Knife", {0, 1});
    game::ActivityItem* activity = knife->Activity();
    ASSERT_NE(activity, nullptr);
    // Frame numbers are stored rather than times, so the gaps between shots can be compared
    // exactly.
    std::vector<long> shots;
    knife->OnActive.AddListener([&](game::ActivityItem*) { shots.push_back(Time::frameCount()); });
    int holds = 0;
    knife->OnHoldActive.AddListener([&](game::ActivityItem*) { ++holds; });
    // A full reload lets the first shot come without waiting for the rate; the later ones have to
    // gather it.
    activity->currentReload = activity->RateReload;  // as the popup does when it opens
    const long pressed = Time::frameCount();
    for (int i = 0; i < 60; ++i) {
        // Called once before each frame, as a held button would; every call raises OnHoldActive,
        // which gives 60 holds, while OnActive comes only with a shot.
        activity->HoldShoot();
        driver->RunFrames(1);
    }
    EXPECT_EQ(holds, 60);
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.front(), pressed + 2);  // the frame after the press
    // Then each time more than 0.3 s have gathered (19 frames of 1/60 s).
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], 19);
    // Counted from the press, the shots fall on frames 2, 21, 40 and 59; the next would be 78,
    // past the 60 frames run. The gap is 19 because 18 frames make just 0.3 s, which is not yet
    // more than 0.3.
    EXPECT_EQ(shots.size(), 4u);
}

TEST_F(ItemsTest, SingleUseOfAFreeThrowableSwitchesItOffButNotInAHand) {
    game::Unit* human = SpawnUnit("Human", {0, 1.2f});
    game::ItemController* free = SpawnItem("Knife", {3, 1});
    game::ItemController* held = SpawnItem("Knife", {0.5f, 0.5f});
    Seconds(0.5f);
    human->SetItemInHand(held);
    int fired = 0, ended = 0;
    for (game::ItemController* item : {free, held}) {
        // Both knives get the same setting and the same call, so having a holder is the only
        // difference that can explain the result.
        item->Activity()->DestroyInActivedNoUser = true;
        item->OnActive.AddListener([&](game::ActivityItem*) { ++fired; });
        item->UnActiveShootEvent.AddListener([&] { ++ended; });
        item->Activity()->ActiveItem(true, true);
    }
    driver->RunFrames(2);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(ended, 2);
    // Both items fired and both ended their use; the free one alone is switched off, and the held
    // one stays active for its holder.
    EXPECT_FALSE(free->gameObject()->activeSelf());
    EXPECT_TRUE(held->gameObject()->activeSelf());
}

TEST_F(ItemsTest, FreezeAimWeightSizeAndFlipOfAnItem) {
    game::Unit* target = SpawnUnit("Human", {4, 1.2f});
    game::ItemController* knife = SpawnItem("Knife", {0, 3});
    game::ActivityItem* activity = knife->Activity();
    driver->RunFrames(2);
    activity->Freeze();
    EXPECT_TRUE(knife->Rg->IsAllFrozen());
    // Freeze is a toggle: the first call locks the body entirely and the second releases it.
    activity->Freeze();
    EXPECT_FALSE(knife->Rg->IsAllFrozen());

    // The given mass goes to each rigid body as it is and is not shared out among them; Weight
    // keeps the same number.
    activity->WeightLess(3);
    for (const Ref<Rigidbody2D>& rb : knife->Rigidbodies()) EXPECT_FLOAT_EQ(rb->mass(), 3);
    EXPECT_FLOAT_EQ(knife->Weight, 3);

    // Aiming pins the item where it is and turns it towards the nearest figure.
    Seconds(1);
    const Vec2 start = knife->transform().position().xy();
    activity->StartLookAt(true);
    Seconds(1);
    EXPECT_LT(Vec2::Distance(knife->transform().position().xy(), start), 0.1f);  // a stiff spring holds it
    // The figure was spawned to the right at x = 4, so the expected angle stays far from 180
    // degrees and can be compared without wrapping.
    const Vec2 d = target->PosMain() - knife->transform().position().xy();
    EXPECT_NEAR(knife->transform().rotation(), std::atan2(d.y, d.x) * 180 / 3.14159265f, 2.0f);
    activity->StartLookAt(false);
    EXPECT_FALSE(knife->Rg->freezeRotation());

    activity->Resize(1.5f, 1.5f);
    EXPECT_FLOAT_EQ(knife->transform().localScale().y, 1.5f);
    activity->Flip();
    // Flip changes only the sign of the x scale, so the size set just before is kept: 1.5 becomes
    // -1.5.
    EXPECT_FLOAT_EQ(knife->transform().localScale().x, -1.5f);
}

TEST_F(ItemsTest, AimingPartsTurnTowardsTheTargetAndAllowForAMirroredParent) {
    GameObject* parent = GameObject::Create("Arm");
    parent->transform().SetPosition(Vec2{0, 0});
    // Arm and barrel both sit at the origin, so the coordinates of a target are also its
    // direction: {3, 3} lies at 45 degrees.
    GameObject* barrel = GameObject::Create("Barrel", &parent->transform());
    auto* aim = barrel->AddComponent<game::TransformRotateGun>();
    aim->OnLockup({0, 5});  // straight above: no half turn
    EXPECT_NEAR(barrel->transform().rotation(), 90, 1e-3f);
    aim->OnLockup({3, 3});
    EXPECT_NEAR(barrel->transform().rotation(), 45, 1e-3f);
    EXPECT_EQ(aim->View({-3, 0}), -1);
    aim->OnLockup({-3, 3});  // to the left the parent is mirrored: 135 + 180
    // Adding 720 before the remainder brings negative angles into the range from 0 to 360, so -45
    // and 315 count as the same direction.
    EXPECT_NEAR(std::fmod(barrel->transform().rotation() + 720, 360), 315, 1e-3f);
}

TEST_F(ItemsTest, ObjectsSoundByWhatTheyAreMadeOfOnSoundingSurfaces) {
    // Has to be set before the objects land, since the sounds expected below come from their
    // impact on this ground.
    GameObject::Find("Ground")->layer =
        game::ItemCollisionDetect::kSoundingLayer;  // the layer table's ground
    const long before = Ask("audio")["count"].get<long>();
    Spawn("WoodenBox", {0, 2});
    Spawn("MetalBeam", {3, 2});
    Seconds(1.5f);
    const Json audio = Ask("audio");
    std::vector<std::string> clips;
    for (const Json& play : audio["plays"]) clips.push_back(play["clip"].get<std::string>());
    // The count shows that something new was played after the spawns; the names in the list then
    // tell the wooden sound from the metal one.
    EXPECT_GT(audio["count"].get<long>(), before);
    EXPECT_NE(std::find(clips.begin(), clips.end(), "resources://Sound/SFX_WoodImpact"), clips.end());
    EXPECT_NE(std::find(clips.begin(), clips.end(), "resources://Sound/SFX_MetalHit"), clips.end());
}

using MaterialsTest = WorldScenario;

// Gives a copy of the first entry with this name, or null JSON if there is none. Being a copy, it
// outlives the temporary answer of Ask that callers pass in.
Json MaterialEntry(const Json& materials, const std::string& name) {
    for (const Json& m : materials)
        if (m["name"] == name) return m;
    return nullptr;
}

TEST_F(MaterialsTest, ACrateBreaksAfterEnoughHardBumpsAndItsPiecesFall) {
    GameObject* go = Spawn("WoodenBox", {6, 3.5f});
    ASSERT_NE(go, nullptr);
    game::MaterialController* crate = go->GetComponent<game::MaterialController>();
    Rigidbody2D* body = crate->rgBody.Get();
    ASSERT_NE(body, nullptr);
    int destroyed = 0;
    crate->OnDestroy.AddListener([&] { ++destroyed; });
    EXPECT_FLOAT_EQ(crate->currentHp, crate->MaxHP);

    // Dropped from 3 m the crate meets the ground at about 7.7 m/s: that many points each time.
    float hp = crate->currentHp;
    for (int drop = 0; drop < 2; ++drop) {
        // Place, speed, spin and angle are all reset, so the second landing is like the first and
        // costs about the same.
        body->SetPosition({6, 3.5f});
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        body->SetRotation(0);
        Seconds(1.5f);
        ASSERT_FALSE(crate->isDeath) << "drop " << drop;
        EXPECT_NEAR(hp - crate->currentHp, 7.7f, 1.5f);
        // The base moves on after each drop, so the next difference measures one landing and not
        // the sum.
        hp = crate->currentHp;
    }
    // Weakened, it breaks at the next hard hit: thrown against the map's right wall (its inner face
    // at x = 24) up in the air, over the terrace whose top is at y = 1.
    body->SetPosition({19, 5});
    // The 5 m to the wall take at most 5 / 14 = 0.36 s. In that time the upward 2 m/s gains 0.7 m
    // and gravity takes about 0.6 m, so the crate arrives near the height it started from.
    body->SetVelocity({14, 2});
    // Stopping at the frame of the break matters: the entry read below must show the pieces still
    // up at the wall, before they fall.
    for (int i = 0; i < 60 && !crate->isDeath; ++i) driver->RunFrames(1);
    ASSERT_TRUE(crate->isDeath);
    EXPECT_EQ(destroyed, 1);
    // The whole crate gives way to its pieces: its collider, simulation and picture go off and the
    // chucks go on, so the two never collide or show together.
    EXPECT_FALSE(crate->col->enabled());
    EXPECT_FALSE(body->simulated());
    EXPECT_TRUE(crate->chucks->activeSelf());
    EXPECT_FALSE(crate->virual->activeSelf());
    Json entry = MaterialEntry(Ask("materials"), go->name);
    EXPECT_EQ(entry["broken"], true);
    EXPECT_EQ(entry["registered"], false);  // no longer a breakable object of the registry
    EXPECT_EQ(Ask("registry")["materials"], 0);

    // More blows lower the hit points but do not break it again.
    crate->TakeDmg(5);
    crate->TakeDmg(5);
    // The listener counts each OnDestroy, so a second break caused by the two blows would make
    // this 2.
    EXPECT_EQ(destroyed, 1);

    // Works on the entry taken when the crate broke; it has to come before the two seconds below,
    // after which the same pieces are read again lower down.
    float highest = 0;
    for (const Json& p : entry["pieces"]) highest = std::max(highest, p[1].get<float>());
    Seconds(2);
    entry = MaterialEntry(Ask("materials"), go->name);
    ASSERT_EQ(entry["pieces"].size(), 4u);
    for (const Json& p : entry["pieces"]) EXPECT_LT(p[1].get<float>(), 2.2f);  // on the terrace
    EXPECT_GT(highest, 3.5f);  // they broke off up at the wall and fell
}

TEST_F(MaterialsTest, WeaponsBreakOnlyWhatTheyAreRatedFor) {
    GameObject* crateGo = Spawn("WoodenBox", {-6, 0.5f});
    GameObject* metalGo = Spawn("MetalBeam", {6, 0.2f});
    game::ItemController* knife = SpawnItem("Knife", {0, 3});
    Seconds(1);
    game::MaterialController* crate = crateGo->GetComponent<game::MaterialController>();
    game::MaterialController* metal = metalGo->GetComponent<game::MaterialController>();
    // Read after a second of settling, so damage from the short drop is not taken for the knife's.
    const float crateHp = crate->currentHp, metalHp = metal->currentHp;
    // Thrown into each: the knife (rated FLESH) cuts wood and leaves metal whole.
    for (Vec2 aim : {Vec2{-6, 0.5f}, Vec2{6, 0.3f}}) {
        // Points from the target towards the middle of the map. For the crate at x = -6 it is 1,
        // so the knife starts at -4.5 and flies left at 8 m/s; for the metal at 6 it is -1, with a
        // start at 4.5 and flight to the right.
        const float side = aim.x < 0 ? 1.0f : -1.0f;
        // All bodies of the knife are moved together, so none is left behind at the place of the
        // previous throw.
        for (const Ref<Rigidbody2D>& rb : knife->Rigidbodies()) {
            rb->SetPosition({aim.x + side * 1.5f, aim.y + 0.3f});
            rb->SetVelocity({-side * 8, 0});
            rb->SetRotation(0);
        }
        Seconds(0.5f);
    }
    // An upper limit: the crate must have lost at least the knife's Dmg, and the speed may take
    // more. The 0.01 only absorbs rounding.
    EXPECT_LT(crate->currentHp, crateHp - knife->Dmg + 0.01f);  // the knife's damage and the speed term
    EXPECT_FLOAT_EQ(metal->currentHp, metalHp);
}

TEST_F(MaterialsTest, MarksStayOnTheNearestPieceAndFallWithIt) {
    GameObject* go = Spawn("WoodenBox", {0, 0.5f});
    game::MaterialController* crate = go->GetComponent<game::MaterialController>();
    Seconds(0.5f);
    // Blood from the lower right hits the crate.
    crate->FXImpact({0.3f, 0.2f}, "BloodBreak");
    // The crate's centre is near {0, 0.5}, so a hit at {0.3, 0.2} is right of it and below, in the
    // quarter that piece 3 covers.
    ASSERT_EQ(crate->MarksOfPiece(3).size(), 1u);
    GameObject* mark = crate->MarksOfPiece(3).front().Get();
    // The world scale is checked, not the local one, because the mark hangs under the crate and
    // must keep its size whatever scale its parent has.
    EXPECT_NEAR(mark->transform().lossyScale().x, 1, 1e-4f);
    EXPECT_EQ(mark->transform().parent(), &go->transform());
    // A blow of MaxHP is enough to break the crate whatever it has lost before; the mark must then
    // move from the crate's root to its piece.
    crate->TakeDmg(crate->MaxHP);
    EXPECT_EQ(mark->transform().parent(), &crate->ChuckColliderWalls[3]->transform());
    // Gone back to its pool after 24 seconds.
    Seconds(24.5f);
    EXPECT_FALSE(mark->activeInHierarchy());
}

TEST_F(MaterialsTest, EveryCataloguedObjectAndItemSpawnsWholeAndBreaksOrHolds) {
    std::vector<std::string> problems;
    // Collects each message above Info level while the catalogues load and their entries spawn,
    // run and break, so a warning fails the test even when the checks on the object pass.
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view text) {
        if (level != LogLevel::Info) problems.emplace_back(text);
    });
    const game::ObjectCollection objects = game::ObjectCollection::Load("Objects/ObjectCollection");
    const game::ObjectCollection items = game::ObjectCollection::Load("Objects/ItemObjectCollection");
    const game::SpriteCollection icons = game::SpriteCollection::Load("Sprites/SpritesCollectionIcon");
    int breakable = 0;
    float x = -14;
    for (const game::DataObj& entry : objects.entries) {
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix; entries without a source are passed over too.
        if (!entry.Source || entry.Source->name().rfind("Objects/", 0) != 0) continue;
        SCOPED_TRACE(entry.CodeName);
        GameObject* go = Spawn(entry.CodeName, {x, 1.5f});
        x += 3;
        ASSERT_NE(go, nullptr);
        EXPECT_NE(icons.GetSprite(entry.CodeName), nullptr) << "icon";
        auto* m = go->GetComponent<game::MaterialController>();
        if (!m) {
            // Toys and machines are plain bodies; houses are built of breakable parts; ropes and
            // power sources are tools laid on other bodies.
            const auto parts = go->GetComponentsInChildren<game::MaterialController>(true);
            const bool tool = go->GetComponent<game::RopeScript>() || go->GetComponent<game::SolidsLinkVer2>() ||
                              go->GetComponent<game::PowerBase>();
            EXPECT_TRUE(go->GetComponent<Rigidbody2D>() || !parts.empty() || tool) << "neither a body nor parts";
            // Objects without a controller of their own get two more units of room, five in all
            // against three for a simple breakable one.
            x += 2;
            continue;
        }
        Seconds(1.5f);
        EXPECT_FALSE(m->isDeath) << "a short drop does not break it";
        EXPECT_EQ(m->ChuckColliderWalls.size(), 4u);
        // Full MaxHP is dealt rather than what is left, so the object breaks whatever the drop has
        // already cost it.
        m->TakeDmg(m->MaxHP);
        ASSERT_TRUE(m->isDeath);
        for (const Ref<Collider2D>& piece : m->ChuckColliderWalls) {
            ASSERT_TRUE(piece);
            EXPECT_TRUE(piece->gameObject()->activeInHierarchy());
            auto* picture = piece->GetComponent<SpriteRenderer>();
            EXPECT_TRUE(picture && picture->sprite) << piece->gameObject()->name;
        }
        ++breakable;
    }
    // Guards against an empty pass: if the prefix matched nothing, the loop would check nothing
    // and still succeed.
    EXPECT_GE(breakable, 8);
    for (const game::DataObj& entry : items.entries) {
        if (entry.Source && entry.Source->name().rfind("Vehicles/", 0) == 0) continue;  // VehiclesTest
        SCOPED_TRACE(entry.CodeName);
        // The column carries on from where the objects ended, so items do not land on the pieces
        // lying there.
        game::ItemController* item = SpawnItem(entry.CodeName, {x, 1});
        x += 1.5f;
        ASSERT_NE(item, nullptr);
        EXPECT_NE(icons.GetSprite(entry.CodeName), nullptr) << "icon";
        // Clothes leave the loop here, as the checks for a grip joint, colliders and an activity
        // below are meant for items that can be held.
        if (item->GetComponent<game::ClothesManager>()) {
            EXPECT_EQ(item->TypeWeapon, game::TypeWeapon::Bomb) << "nobody picks clothes up to wield them";
            continue;
        }
        EXPECT_TRUE(item->relativeBody);
        EXPECT_FALSE(item->Colliders().empty());
        EXPECT_NE(item->Activity(), nullptr);
    }
    // Gives the last items some frames to run, so that problems they log after spawning are still
    // collected.
    Seconds(0.5f);
    SetLogSink(previous);
    // The message part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
}  // namespace bb::scenario
