// Traps, drones and the UFO from the player's side: each is picked in the BOMB tab's TRAPS grid and
// tapped into the City map, figures come from the UNIT tab the same way, and the items are used as
// their popup's use button does. A crawling mine rolls to a figure and blows up, a cluster bomb
// spreads its sub-bombs, spikes hurt a falling figure, the charges set figures burning or frozen,
// the burning zone keeps a part's first fire, the random box and the item bomb spawn catalogue
// items, the drones climb, hunt and act, and the UFO lifts what its beam holds and drops its bomb.
// Taps go where the interface leaves the City's world free (its panels cover the lower right).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/config/CatalogueNames.h"
#include "game/figures/BodyParts.h"
#include "game/items/ActivityItem.h"
#include "game/items/effects/BombFuse.h"
#include "game/items/traps/TriggerFireRange.h"
#include "game/machines/flying/AirTarget.h"
#include "game/machines/flying/UFOAction.h"
#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

// Helpers that place things through the interface and then find them in the registry. Place and
// Figure return raw pointers, so a test that expects an item or figure to vanish wraps it in a Ref
// first and asks the Ref whether it is still there.
class TrapsTest : public SandboxScenario {
public:
    // Picks an entry of the BOMB tab and taps it into the world at a point.
    game::ItemController* Place(const std::string& code, Vec2 at) {
        // Taken before the tap, so the new item can be told from older ones with the same code:
        // with one mine already in the map, a second call returns the mine that is not in this
        // set.
        const std::set<game::ItemController*> before = ItemSet(code);
        Pick("BOMB", code);
        TapWorld(at);
        for (game::ItemController* item : Items(code))
            if (!before.count(item)) return item;
        // The gtest ASSERT macros need a function that returns void, so the failure is recorded
        // here and null is returned. Callers must check the result before using it.
        ADD_FAILURE() << code << " did not spawn at the tap";
        return nullptr;
    }
    // A figure of the UNIT tab, dropped from the world height above x.
    game::Unit* Figure(float x) {
        const size_t before = registry->units.size();
        const Json selection = Sandbox()["selection"];
        // Null is tested first, so "code" is read only from a real selection. A second figure in a
        // row keeps the Human selection and needs just the tap.
        if (selection.is_null() || selection["code"] != "Human") Pick("UNIT", "Human");
        TapWorld({x, 2});
        EXPECT_EQ(registry->units.size(), before + 1);
        // The new figure is taken to be the last in the list. The check above does not stop the
        // test, so an empty list is handled here instead of calling back() on it.
        return registry->units.empty() ? nullptr : registry->units.back().Get();
    }
    std::vector<game::ItemController*> Items(const std::string& code) {
        std::vector<game::ItemController*> found;
        // The registry can hold empty references and items already marked for destruction; both
        // are left out, so only live items with exactly this code are returned.
        for (const Ref<game::ItemController>& i : registry->items)
            if (i && !i->gameObject()->IsDestroying() && i->codeName == code) found.push_back(i.Get());
        return found;
    }
    std::set<game::ItemController*> ItemSet(const std::string& code) {
        const std::vector<game::ItemController*> v = Items(code);
        return {v.begin(), v.end()};
    }
    // The item popup's use button.
    void Use(game::ItemController* item) {
        // A failed ASSERT here returns from Use only; the calling test goes on.
        ASSERT_NE(item, nullptr);
        item->Activity()->ActiveItem(true, true);
        driver->RunFrames(1);
    }
    // A clip of that name was played.
    bool Played(const std::string& clip) {
        // Looks through the whole play log for a clip whose name contains the text. True means
        // that it was played at some time since the log was last empty, not that it is sounding
        // now.
        const Json plays = Ask("audio")["plays"];
        return std::any_of(plays.begin(), plays.end(), [&](const Json& p) {
            return p["clip"].get<std::string>().find(clip) != std::string::npos;
        });
    }
    static Rigidbody2D* BodyOf(game::ItemController* item) {
        // The rigidbody is looked up on the object that carries the item's body, which need not be
        // the item's own object. The result is null when the item has no body.
        return item->body ? item->body->gameObject()->GetComponent<Rigidbody2D>() : nullptr;
    }
    static float PartsHp(const game::Unit* unit) {
        float sum = 0;
        // A part that no longer exists counts as 0, so losing a part lowers the sum just as damage
        // does.
        for (const Ref<game::BodyParts>& p : unit->BodyParts()) sum += p ? p->currentBodyPartsHP : 0;
        return sum;
    }
    static int PartsWhere(const game::Unit* unit, const std::function<bool(const game::BodyParts&)>& test) {
        int n = 0;
        for (const Ref<game::BodyParts>& p : unit->BodyParts()) n += p && test(*p);
        return n;
    }
    // Live copies of a template (a pool names its copies by the template's name and a number).
    std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> found;
        host->engine().ForEachObject([&](GameObject& go) {
            // Inactive objects are skipped, so copies resting in a pool do not count. rfind with
            // position 0 matches only at the start of the name.
            if (go.IsDestroying() || !go.activeInHierarchy() || go.name.rfind(name, 0) != 0) return;
            const std::string rest = go.name.substr(name.size());
            // Only digits may follow the template's name: "Thorn" and "Thorn12" match "Thorn", but
            // "ThornBomb" does not, so a bomb is not counted among its own spikes.
            if (!rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
                found.push_back(&go);
        });
        return found;
    }
    // Runs frames until the test holds (at most `seconds`); true when it did.
    bool Until(float seconds, const std::function<bool()>& test) {
        // Counts 60 frames to the second, so 3 seconds allow 180 frames. The test is called before
        // each frame, and a condition that already holds costs no frame.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (test()) return true;
            driver->RunFrames(1);
        }
        // Tests once more after the last frame, so a condition first met by that frame still
        // counts.
        return test();
    }
};

TEST_F(TrapsTest, TheTrapsGridListsEveryTrapDroneAndTheUFO) {
    RunOk(R"([{"press": "TabBOMB"}, {"frames": 1}])");
    const Json grids = Sandbox()["grids"];
    const auto traps = std::find_if(grids.begin(), grids.end(), [](const Json& g) {
        return g["header"].get<std::string>().find("TRAPS") != std::string::npos;
    });
    // Stops the test when no header contains TRAPS; the loop below would otherwise dereference the
    // end iterator.
    ASSERT_NE(traps, grids.end()) << grids.dump();
    std::vector<std::string> codes;
    for (const Json& icon : (*traps)["icons"]) {
        codes.push_back(icon["code"]);
        EXPECT_TRUE(icon["hasPicture"].get<bool>()) << icon["code"];
    }
    // Compares whole lists, so a missing, extra, doubled or reordered icon fails.
    EXPECT_EQ(codes, std::vector<std::string>(game::catalogue::kTraps, std::end(game::catalogue::kTraps)));
}

TEST_F(TrapsTest, ACrawlingMineRollsToAFigureAndBlowsUpButIgnoresOneOutOfRange) {
    game::Unit* unit = Figure(0);
    game::ItemController* mine = Place("CrawlingMine", {5, 0.4f});
    game::ItemController* idle = Place("CrawlingMine", {-14, 0.4f});  // 14+ away from the figure
    ASSERT_TRUE(unit && mine && idle);
    // Lets the figure fall and the mines settle before health and positions are read, so that
    // damage from the landing is not taken for damage from the blast.
    Seconds(2);
    const float hp = PartsHp(unit), idleX = BodyOf(idle)->position().x;
    Ref<game::ItemController> live(mine);
    const float startX = BodyOf(mine)->position().x;
    ASSERT_NEAR(startX, 5, 0.1f);
    Use(mine);
    // The far mine is switched on as well, so its staying put is due to the distance and not to
    // its being idle.
    Use(idle);
    Seconds(0.6f);
    ASSERT_TRUE(live);
    // The figure stands near x = 0 and the mine starts near x = 5, so rolling towards the figure
    // means a smaller x.
    EXPECT_LT(BodyOf(mine)->position().x, startX - 0.1f) << "it rolls towards the figure";
    EXPECT_TRUE(Until(8, [&] { return !live || live->gameObject()->IsDestroying(); })) << "it reaches the figure and goes off";
    Seconds(0.2f);
    EXPECT_LT(PartsHp(unit), hp - 20) << "the blast hurts the figure";
    EXPECT_NEAR(BodyOf(idle)->position().x, idleX, 0.05f) << "no figure within its lock range: it stays";
}

TEST_F(TrapsTest, AClusterBombSpreadsSixSubBombsAroundItThatMissItsShellAndHurt) {
    game::Unit* unit = Figure(1.2f);
    game::ItemController* bomb = Place("ClusterBomb", {0, 0.4f});
    ASSERT_TRUE(unit && bomb);
    Seconds(2);
    const float hp = PartsHp(unit);
    Use(bomb);
    game::BombFuse* fuse = bomb->GetComponent<game::BombFuse>();
    Vec2 at = BodyOf(bomb)->position();
    Ref<game::BombFuse> live(fuse);
    ASSERT_TRUE(Until(3, [&] {
        // Follows the bomb every frame and stops once the fuse has gone off, so it keeps the last
        // position before the blast. The sub-bombs are measured from there.
        if (live && !live->isExploded) at = BodyOf(bomb)->position();
        return !live || live->isExploded;
    }));
    // Read with no further frame run after the blast is seen, before the sub-bombs can travel far
    // or go off.
    const std::vector<GameObject*> subs = Named("Bomblet");
    ASSERT_EQ(subs.size(), 6u);
    const std::vector<GameObject*> shells = Named("ClusterShell");
    ASSERT_EQ(shells.size(), 1u);
    const std::vector<Collider2D*> shell = shells[0]->GetComponentsInChildren<Collider2D>();
    ASSERT_EQ(shell.size(), 2u) << "the shell falls apart in two halves";
    for (GameObject* sub : subs) {
        const Vec2 p = sub->transform().position().xy();
        // Placed within the 2 x 2 square over the bomb, then moved by one step at most.
        EXPECT_LE(std::fabs(p.x - at.x), 1.1f);
        // The square's centre lies 1.05 above the bomb, and 1.1 is its half side of 1 plus 0.1 for
        // the movement. A bomb at y = 0.4 gives a centre of 1.45 and allows 0.35 to 2.55.
        EXPECT_LE(std::fabs(p.y - (at.y + 1.05f)), 1.1f);
        const float g = sub->GetComponent<Rigidbody2D>()->gravityScale();
        EXPECT_TRUE(g >= 0.2f && g <= 1.2f) << g;
        // Each of the six sub-bombs must ignore both halves of the shell, twelve pairs in all. A
        // single pair that still collides fails.
        for (Collider2D* piece : shell) EXPECT_TRUE(Physics2D::GetIgnoreCollision(sub->GetComponent<Collider2D>(), piece));
    }
    // A sub-bomb thrown up by another's blast falls back slowly at its low gravity.
    EXPECT_TRUE(Until(12, [&] { return Named("Bomblet").empty(); })) << "each sub-bomb goes off " << [&] {
        // Built only if the wait above fails: it lists where the remaining sub-bombs are, which
        // shows whether they are still in the air or lie unexploded.
        std::string where;
        for (GameObject* b : Named("Bomblet"))
            where += std::to_string(b->transform().position().x) + "," + std::to_string(b->transform().position().y) + " ";
        return where;
    }();
    EXPECT_LT(PartsHp(unit), hp - 10);
}

TEST_F(TrapsTest, AThornBombShootsSpikesIntoANearbyFigure) {
    game::Unit* unit = Figure(1.2f);
    game::ItemController* bomb = Place("ThornBomb", {0, 0.4f});
    ASSERT_TRUE(unit && bomb);
    Seconds(2);
    const float hp = PartsHp(unit);
    Use(bomb);
    ASSERT_TRUE(Until(2, [&] { return !Named("Thorn").empty(); }));
    // Counted in the very frame in which the first spike was seen, so all twelve have to appear
    // together.
    EXPECT_EQ(Named("Thorn").size(), 12u) << "a spike at every marker";
    Seconds(1.5f);
    EXPECT_LT(PartsHp(unit), hp - 8);
}

// The second figure is the control: both are dropped from the same height, so what the first loses
// beyond the second is put down to the spikes and not to the fall.
TEST_F(TrapsTest, SpikesHurtAFigureThatFallsOnThemMoreThanTheBareGround) {
    ASSERT_NE(Place("Spikes", {-3, 0.3f}), nullptr);
    Seconds(1);
    game::Unit* spiked = Figure(-3);
    game::Unit* bare = Figure(1.5f);
    ASSERT_TRUE(spiked && bare);
    Seconds(3);
    EXPECT_LT(PartsHp(spiked), PartsHp(bare) - 10);
    // Asks for a surviving part below its full health, so the spikes must have wounded a part and
    // not only removed some.
    EXPECT_GT(PartsWhere(spiked, [](const game::BodyParts& p) { return p.currentBodyPartsHP < p.MaxBodyPartsHP; }), 0);
}

TEST_F(TrapsTest, FireAndFreezeChargesDroppedOnFiguresBurnAndFreezeThem) {
    game::Unit* burning = Figure(-2);
    game::Unit* frozen = Figure(2);
    ASSERT_TRUE(burning && frozen);
    // The figures must be down before the charges are placed above them at the same x, so that the
    // charges fall onto them.
    Seconds(2.5f);
    game::ItemController* fire = Place("FireCharge", {-2, 3});
    game::ItemController* ice = Place("FreezeCharge", {2, 3});
    game::ItemController* wasted = Place("FireCharge", {4.5f, 2.5f});  // above the lower right panels
    ASSERT_TRUE(fire && ice && wasted);
    // These two are expected to vanish, so they are held by Ref; the raw pointers must not be used
    // after the wait.
    Ref<game::ItemController> fireRef(fire), wastedRef(wasted);
    Seconds(1.5f);
    EXPECT_GT(PartsWhere(burning, [](const game::BodyParts& p) { return p.IsCorrosive; }), 0);
    EXPECT_TRUE(!fireRef || fireRef->gameObject()->IsDestroying()) << "a fire charge burns out on contact";
    EXPECT_TRUE(!wastedRef || wastedRef->gameObject()->IsDestroying()) << "the ground spends it too";
    EXPECT_GT(PartsWhere(frozen, [](const game::BodyParts& p) { return p.IsFreeze; }), 0);
    // The frozen figure must have no burning part: the fire charges and the freezing one act
    // apart.
    EXPECT_EQ(PartsWhere(frozen, [](const game::BodyParts& p) { return p.IsCorrosive; }), 0);
}

TEST_F(TrapsTest, ABurningZoneSetsAFigureInItAlightAndKeepsAPartsFirstFire) {
    game::ItemController* zone = Place("BurningZone", {0, 0.3f});
    ASSERT_NE(zone, nullptr);
    game::Unit* unit = Figure(0.3f);
    ASSERT_NE(unit, nullptr);
    Seconds(2);
    std::vector<const game::BodyParts*> lit;
    for (const Ref<game::BodyParts>& p : unit->BodyParts())
        if (p && p->IsCorrosive) lit.push_back(p.Get());
    ASSERT_FALSE(lit.empty()) << "the zone lights the parts in it";
    // This is the amount that the first fire gave each part, and the value that must still be
    // there after the zone is changed.
    for (const game::BodyParts* p : lit) EXPECT_FLOAT_EQ(p->HurtOrNone().DmgCorrosive, 0.2f);
    // A hotter zone now: parts that already burn keep their first fire.
    auto* fire = zone->gameObject()->GetComponentInChildren<game::TriggerFireRange>();
    ASSERT_NE(fire, nullptr);
    // Far from 0.2, so a part whose fire was overwritten would show it clearly in the check below.
    fire->Dmg = 5;
    Seconds(1);
    // Only parts that were alight before the change and still burn are compared. A part lit later
    // may carry the new amount, so it is left out.
    for (const Ref<game::BodyParts>& p : unit->BodyParts())
        if (p && std::find(lit.begin(), lit.end(), p.Get()) != lit.end() && p->IsCorrosive) {
            EXPECT_FLOAT_EQ(p->HurtOrNone().DmgCorrosive, 0.2f) << p->gameObject()->name;
        }
}

TEST_F(TrapsTest, ARandomBoxGivesACatalogueItemAndAnItemBombTurnsAFigureIntoABox) {
    game::ItemController* box = Place("RandomBox", {-1.5f, 0.5f});
    ASSERT_NE(box, nullptr);
    Seconds(1);
    std::set<std::string> catalogue;
    // Collects the names that the box may give: those of the categories numbered 2 to 18, as 19 is
    // already outside.
    for (const auto& category : game::catalogue::kCategories)
        if (static_cast<int>(category.category) >= 2 && static_cast<int>(category.category) < 19)
            for (std::string_view n : category.names) catalogue.insert(std::string(n));
    std::set<game::ItemController*> before;
    for (const Ref<game::ItemController>& i : registry->items) before.insert(i.Get());
    Ref<game::ItemController> boxRef(box);
    Use(box);
    // Watched every frame: a given charge may burn out on the ground at once.
    std::vector<std::string> given;
    // The lambda returns false every time, so Until runs its full 0.6 s and its result is not
    // needed. It serves as a hook that looks at the registry before each frame.
    Until(0.6f, [&] {
        for (const Ref<game::ItemController>& i : registry->items)
            if (i && !before.count(i.Get())) {
                given.push_back(i->codeName);
                // Marks the item as seen; otherwise it would be listed again in every later frame
                // and the count of one below would fail.
                before.insert(i.Get());
            }
        return false;
    });
    EXPECT_TRUE(!boxRef || boxRef->gameObject()->IsDestroying()) << "the box opens once";
    ASSERT_EQ(given.size(), 1u);
    EXPECT_TRUE(catalogue.count(given[0])) << given[0];

    game::Unit* unit = Figure(1.5f);
    ASSERT_NE(unit, nullptr);
    Seconds(2.5f);
    // Read while the figure exists, because the bomb removes it and the new box is compared with
    // this place.
    const Vec2 torso = unit->PosMain();
    // Boxes already in the map are remembered, so only one made by the item bomb is counted.
    const std::set<game::ItemController*> boxes = ItemSet("CardboardBox");
    Ref<game::Unit> victim(unit);
    game::ItemController* itemBomb = Place("ItemBomb", {1.5f, 3.2f});
    ASSERT_NE(itemBomb, nullptr);
    Ref<game::ItemController> bombRef(itemBomb);
    Seconds(1.5f);
    EXPECT_TRUE(!victim || victim->gameObject()->IsDestroying());
    std::vector<game::ItemController*> made;
    for (game::ItemController* b : Items("CardboardBox"))
        if (!boxes.count(b)) made.push_back(b);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(made[0]->transform().position().x, torso.x, 0.6f);
    // Gone, being destroyed or merely switched off all count as used up.
    EXPECT_TRUE(!bombRef || bombRef->gameObject()->IsDestroying() || !bombRef->gameObject()->activeInHierarchy())
        << "the bomb goes with the figure";
}

TEST_F(TrapsTest, AGunDroneClimbsThenHuntsAndFiresAtTheFigure) {
    game::Unit* unit = Figure(0);
    game::ItemController* drone = Place("GunDrone", {5, 0.5f});
    ASSERT_TRUE(unit && drone);
    Seconds(2);
    Rigidbody2D* body = BodyOf(drone);
    const Vec2 start = body->position();
    const float hp = PartsHp(unit);
    Use(drone);
    EXPECT_TRUE(Played("DroneStart"));
    // Short enough to catch the drone while it still climbs: it must have gained more than 1 in
    // height with hardly any move sideways. The hunt is checked after the next wait.
    Seconds(0.9f);
    EXPECT_GT(body->position().y, start.y + 1) << "it climbs first";
    EXPECT_NEAR(body->position().x, start.x, 0.2f) << "straight up, before the hunt";
    Seconds(2.5f);
    EXPECT_LT(body->position().x, start.x - 1) << "it flies to the figure";
    auto* air = body->gameObject()->GetComponent<game::AirTarget>();
    // It stops within its own firing range of the figure; 0.3 allows for drifting while it hovers.
    EXPECT_LT(Vec2::Distance(body->position(), unit->PosMain()), air->RangeActive + 0.3f);
    // A negative x scale mirrors the drone, which here means that it looks left: it came from x =
    // 5 and the figure is near 0.
    EXPECT_LT(body->gameObject()->transform().localScale().x, 0) << "it faces the figure on its left";
    Seconds(2);
    EXPECT_LT(PartsHp(unit), hp - 10) << "and shoots it";
    EXPECT_FALSE(drone->gameObject()->IsDestroying()) << "a gun drone stays after acting";
    // Switched off it falls.
    Use(drone);
    const float high = body->position().y;
    Seconds(1);
    EXPECT_LT(body->position().y, high - 1);
}

TEST_F(TrapsTest, WithNobodyToHuntADroneClimbsToItsHoverHeightAndStaysThere) {
    game::ItemController* drone = Place("BomberDrone", {0, 0.5f});
    ASSERT_NE(drone, nullptr);
    Seconds(1);
    Rigidbody2D* body = BodyOf(drone);
    // Read after a second of settling, so the climb is measured from where the drone rests and not
    // from where it was tapped in.
    const float ground = body->position().y;
    Use(drone);
    Seconds(3);
    // DurationWithGround is a height here: it is added to the resting height to get the level that
    // the drone must reach, less 0.3.
    const float height = body->gameObject()->GetComponent<game::AirTarget>()->DurationWithGround;
    const float high = body->position().y;
    EXPECT_GT(high, ground + height - 0.3f);
    Seconds(1);
    // The check above sets only a lower limit; this one, a second later, shows that the drone has
    // stopped climbing and does not sink.
    EXPECT_NEAR(body->position().y, high, 0.15f) << "it hovers";
    EXPECT_NEAR(body->position().x, 0, 0.2f);
}

TEST_F(TrapsTest, ABomberDroneDropsItsBombsOverTheFigureAndFallsApart) {
    game::Unit* unit = Figure(0);
    game::ItemController* drone = Place("BomberDrone", {-3, 3.5f});
    ASSERT_TRUE(unit && drone);
    Seconds(2);
    const float hp = PartsHp(unit);
    Ref<game::ItemController> live(drone);
    Use(drone);
    // Waits for the drone itself to go. The message reads the drone's position, which works
    // because it is built only when the wait failed and the drone is therefore still there.
    ASSERT_TRUE(Until(8, [&] { return !live || live->gameObject()->IsDestroying(); }))
        << BodyOf(drone)->position().x << " " << BodyOf(drone)->position().y << " " << unit->PosMain().y;
    // Counted in the frame in which the drone is found gone, before the bombs have had time to
    // land and go off.
    EXPECT_EQ(Named("Bomblet").size(), 3u);
    Seconds(2.5f);
    EXPECT_LT(PartsHp(unit), hp - 10);
}

TEST_F(TrapsTest, TheUFOHoversOverAFigureLiftsItAndDropsABombThatBlowsUpOnTheGround) {
    game::Unit* unit = Figure(0);
    game::ItemController* ufo = Place("UFO", {-3.5f, 3});
    ASSERT_TRUE(unit && ufo);
    Seconds(2);
    const float hp = PartsHp(unit);
    Rigidbody2D* body = BodyOf(ufo);
    auto* action = body->gameObject()->GetComponent<game::UFOAction>();
    ASSERT_NE(action, nullptr);
    Use(ufo);
    // The beam's list of colliders shows that the UFO has arrived; it must be filled before its
    // first entry is read below.
    ASSERT_TRUE(Until(6, [&] { return !action->collidersStay.empty(); })) << "its beam reaches the figure";
    Seconds(0.8f);
    EXPECT_NEAR(body->position().x, unit->PosMain().x, 0.5f) << "it stops above the figure";
    // Held: the parts in the beam float.
    const Ref<Collider2D> held = action->collidersStay.front();
    ASSERT_TRUE(held && held->attachedRigidbody());
    EXPECT_FLOAT_EQ(held->attachedRigidbody()->gravityScale(), action->holdGravity);
    EXPECT_TRUE(Played("UfoBeam"));
    // The wait follows the UFO's own attack time plus a second, so it still fits if that time is
    // changed.
    ASSERT_TRUE(Until(action->DurationAtk + 1, [&] { return !Named("UFOBomb").empty(); })) << "then it drops its bomb";
    // The part may have been destroyed in the meantime, so it is tested again. If it is still
    // there, its gravity must be back at 1 once the bomb is out.
    if (held) {
        EXPECT_FLOAT_EQ(held->attachedRigidbody()->gravityScale(), 1);
    }
    // Read after the drop and before the blast, so the difference below belongs to the explosion;
    // exactly one more means that it went off a single time.
    const int plays = Ask("haptics")["count"].get<int>();
    ASSERT_TRUE(Until(3, [&] { return Named("UFOBomb").empty(); })) << "it blows up on the ground";
    Seconds(0.5f);
    EXPECT_EQ(Ask("haptics")["count"].get<int>(), plays + 1) << "once";
    EXPECT_LT(PartsHp(unit), hp - 10);
}

}  // namespace
}  // namespace bb::scenario
