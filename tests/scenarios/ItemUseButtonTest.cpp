// Items whose action starts from the item popup, used the way a player does: picked in the BOMB
// tab, tapped into the City map beside a figure (left of the interface's lower right panels), tapped again to open the popup, and its use button tapped. Each
// entry names what shows that the action happened: something it spawns, its blast, or its motor.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/items/ActivityItem.h"
#include "game/items/effects/BombFuse.h"
#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

enum class Sign {
    Spawns,    // live copies of `spawned` appear
    NewItem,   // a catalogue item appears in the world
    Blast,     // its fuse goes off
    Climbs,    // it lifts off (a drone's or the UFO's motor is on)
    Rolls,     // it moves along the ground towards the figure
};

struct UseCase {
    const char* code;
    Vec2 at;
    Sign sign;
    const char* spawned;
    float within;  // seconds
};

const UseCase kCases[] = {
    {"ClusterBomb", {0.5f, 0.4f}, Sign::Spawns, "Bomblet", 3},
    {"ThornBomb", {0.5f, 0.4f}, Sign::Spawns, "Thorn", 2},
    {"RandomBox", {0.5f, 0.5f}, Sign::NewItem, "", 1},
    {"CrawlingMine", {0.5f, 0.4f}, Sign::Rolls, "", 1.5f},
    {"GunDrone", {0.5f, 0.5f}, Sign::Climbs, "", 1.5f},
    {"BomberDrone", {0.5f, 0.5f}, Sign::Climbs, "", 1.5f},
    {"UFO", {0.5f, 0.5f}, Sign::Climbs, "", 2},
    {"Grenade", {0.5f, 0.4f}, Sign::Blast, "", 4},
};

void PrintTo(const UseCase& c, std::ostream* os) { *os << c.code; }

class ItemUseButtonTest : public SandboxScenario, public ::testing::WithParamInterface<UseCase> {
protected:
    std::vector<game::ItemController*> Items(const std::string& code) {
        std::vector<game::ItemController*> found;
        for (const Ref<game::ItemController>& i : registry->items)
            if (i && !i->gameObject()->IsDestroying() && i->codeName == code) found.push_back(i.Get());
        return found;
    }
    // Live copies of a template (a pool names them by the template's name and a number).
    int Named(const std::string& name) {
        int n = 0;
        host->engine().ForEachObject([&](GameObject& go) {
            if (go.IsDestroying() || !go.activeInHierarchy() || go.name.rfind(name, 0) != 0) return;
            const std::string rest = go.name.substr(name.size());
            n += !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
        });
        return n;
    }
    bool Until(float seconds, const std::function<bool()>& test) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (test()) return true;
            driver->RunFrames(1);
        }
        return test();
    }
    static Rigidbody2D* BodyOf(game::ItemController* item) {
        return item->body ? item->body->gameObject()->GetComponent<Rigidbody2D>() : nullptr;
    }
};

TEST_P(ItemUseButtonTest, TheUseButtonStartsTheItemsAction) {
    const UseCase& c = GetParam();
    // A figure to act on, then the item beside it.
    Pick("UNIT", "Human");
    TapWorld({-2.5f, 2});
    ASSERT_EQ(registry->units.size(), 1u);
    Pick("BOMB", c.code);
    TapWorld(c.at);
    const std::vector<game::ItemController*> placed = Items(c.code);
    ASSERT_EQ(placed.size(), 1u) << c.code << " did not spawn at the tap ";
    game::ItemController* item = placed[0];
    Ref<game::ItemController> live(item);
    Seconds(1.5f);
    ASSERT_TRUE(live) << "gone before it was used";
    ASSERT_NE(BodyOf(item), nullptr);
    const Vec2 start = BodyOf(item)->position();
    const std::set<std::string> itemsBefore = [&] {
        std::set<std::string> ids;
        for (const Ref<game::ItemController>& i : registry->items)
            if (i) ids.insert(i->gameObject()->name);
        return ids;
    }();
    const size_t countBefore = registry->items.size();

    TapWorld(start);
    const Json popups = Ask("popups");
    ASSERT_EQ(popups["open"], "PopupActivityItem") << popups.dump();
    ASSERT_TRUE(popups["actions"].get<bool>()) << "the popup hides its use button";
    EXPECT_EQ(Named(c.spawned[0] ? c.spawned : "-"), 0);
    RunOk(R"([{"hold": {"element": "UseButton", "seconds": 0}}])");

    bool happened = false;
    switch (c.sign) {
    case Sign::Spawns:
        happened = Until(c.within, [&] { return Named(c.spawned) > 0; });
        break;
    case Sign::NewItem:
        happened = Until(c.within, [&] {
            if (registry->items.size() > countBefore) return true;
            for (const Ref<game::ItemController>& i : registry->items)
                if (i && !itemsBefore.count(i->gameObject()->name)) return true;
            return false;
        });
        break;
    case Sign::Blast: {
        game::BombFuse* fuse = item->GetComponent<game::BombFuse>();
        ASSERT_NE(fuse, nullptr);
        Ref<game::BombFuse> liveFuse(fuse);
        happened = Until(c.within, [&] { return !liveFuse || liveFuse->isExploded; });
        break;
    }
    case Sign::Climbs:
        happened = Until(c.within, [&] { return live && BodyOf(item)->position().y > start.y + 0.8f; });
        break;
    case Sign::Rolls:
        happened = Until(c.within, [&] { return !live || BodyOf(item)->position().x < start.x - 0.3f; });
        break;
    }
    EXPECT_TRUE(happened) << c.code << ": the use button did not start its action";
}

INSTANTIATE_TEST_SUITE_P(Items, ItemUseButtonTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<UseCase>& info) { return std::string(info.param.code); });

}  // namespace
}  // namespace bb::scenario
