// Pictures of a figure that show only after an event (the ice over a frozen part) are made when
// they are first needed: a frozen part looks and saves as before, saved scenes of figures that
// hold them load as they were, and saves of figures that never needed them load too.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

namespace fs = std::filesystem;

class FigurePartsOnUseTest : public SandboxScenario {
protected:
    void Steps(const Json& steps) { RunOk(steps.dump()); }
    Json Hash() { return Ask("worldhash"); }
    Json World(const std::string& name) {
        std::ifstream in(dataDir / "Scenes" / (name + ".scene.json"), std::ios::binary);
        return Json::parse(in)["world"];
    }
    static game::BodyParts* PartNamed(game::Unit& unit, const std::string& name) {
        for (const auto& ref : unit.BodyParts())
            if (ref && ref->gameObject()->name == name) return ref.Get();
        return nullptr;
    }
    void UseFixture() {
        fs::create_directories(dataDir / "Scenes");
        fs::copy_file(fs::path(BRAWLBOX_SCENARIO_DATA_DIR) / "ThreeFigures.scene.json",
                      dataDir / "Scenes" / "ThreeFigures.scene.json", fs::copy_options::overwrite_existing);
    }
    // The saved figure standing nearest x.
    static const Json& FigureAt(const Json& world, float x) {
        const Json* best = nullptr;
        for (const Json& thing : world["things"])
            if (!best || std::fabs(thing["tree"]["pos"][0].get<float>() - x) < std::fabs((*best)["pos"][0].get<float>() - x))
                best = &thing["tree"];
        return *best;
    }
    static const Json* Child(const Json& node, const std::string& name) {
        auto children = node.find("children");
        if (children == node.end()) return nullptr;
        for (const Json& child : *children)
            if (child["name"] == name) return &child;
        return nullptr;
    }
    static int PartOrder(const Json& part) {
        for (const Json& c : part["components"])
            if (c["type"] == "SpriteRenderer") return c["fields"]["sortingOrder"].get<int>();
        return -1;
    }
    // A picture as saved, its drawing order counted from its part's (the bands are handed out in
    // spawn order across the whole run).
    static Json Picture(const Json& part, const std::string& name) {
        const Json* node = Child(part, name);
        if (!node) return nullptr;
        Json out = *node;
        for (Json& c : out["components"])
            if (c["fields"].contains("sortingOrder"))
                c["fields"]["sortingOrder"] = c["fields"]["sortingOrder"].get<int>() - PartOrder(part);
        return out;
    }
    // Names of the part's children that both have, in the order each has them.
    static std::pair<std::vector<std::string>, std::vector<std::string>> CommonOrder(const Json& a, const Json& b) {
        std::pair<std::vector<std::string>, std::vector<std::string>> out;
        for (const Json& c : a["children"])
            if (Child(b, c["name"].get<std::string>())) out.first.push_back(c["name"]);
        for (const Json& c : b["children"])
            if (Child(a, c["name"].get<std::string>())) out.second.push_back(c["name"]);
        return out;
    }
};

// Three figures saved by an earlier build that made every picture at spawn: one dressed as a
// policeman, one with its head and a forearm frozen, one with a hole in its head and its chest on fire.
TEST_F(FigurePartsOnUseTest, ASceneSavedWithEveryPictureLoadsAsItWasSaved) {
    UseFixture();
    Steps({{{"load-scene", "ThreeFigures"}}});
    EXPECT_EQ(Hash(), (Json{{"bodies", 45}, {"hash", "dfd228fe1d3e5fa5"}, {"meshes", 15}, {"units", 3}}))
        << "poses, hit points and damage as the earlier build loaded them";
    Steps({{{"save-scene", "Again"}}});
    EXPECT_EQ(World("Again"), World("ThreeFigures")) << "saved again, it is the same world";
    // The ice loaded with the figure thaws and freezes as it did.
    game::BodyParts* head = PartNamed(*registry->units.at(1), "Head");
    ASSERT_TRUE(head && head->HurtOrNone().FxFreeze);
    EXPECT_TRUE(head->HurtOrNone().FxFreeze->gameObject()->activeSelf());
    head->DisableFreeze();
    EXPECT_FALSE(head->HurtOrNone().FxFreeze->gameObject()->activeSelf());
    head->StartFreeze();
    EXPECT_TRUE(head->HurtOrNone().FxFreeze->gameObject()->activeSelf());
    EXPECT_EQ(head->transform().childCount(), 5) << "the loaded ice is the one used, not a second";
}

// The same figures made now: what is built on first use saves as the figures of the earlier build
// that had it all from the start, and a figure that never needed it saves without it and loads.
TEST_F(FigurePartsOnUseTest, PicturesBuiltOnFirstUseShowAndSaveAsThoseBuiltAtSpawn) {
    UseFixture();
    const Json before = World("ThreeFigures");
    Pick("UNIT", "Human");
    TapWorld({-3.0f, 2});
    Pick("UNIT", "Human");
    TapWorld({0.0f, 2});
    Seconds(3);
    ASSERT_EQ(registry->units.size(), 2u);
    game::Unit* plain = registry->units.at(1).Get();
    for (const auto& ref : plain->BodyParts()) {
        EXPECT_FALSE(ref->transform().Find("Freeze")) << "no ice before a freeze";
        EXPECT_FALSE(ref->transform().Find("Clothes")) << "no clothes picture before the figure is dressed";
    }
    Pick("CLOTHES", "ClothesPolice");
    TapWorld({-3.0f, 3.2f});
    Seconds(2);
    game::Unit* dressed = registry->units.at(0).Get();
    for (const char* name : {"Head", "ArmDownL"}) PartNamed(*dressed, name)->StartFreeze();
    Seconds(1);
    const Json hash = Hash();
    Steps({{{"save-scene", "Now"}}});
    const Json now = World("Now");

    const Json& dressedNow = FigureAt(now, -3);
    const Json& dressedThen = FigureAt(before, -3);
    const Json& frozenThen = FigureAt(before, 0);
    int clothes = 0;
    for (const Json& part : dressedNow["children"]) {
        const Json* then = Child(dressedThen, part["name"].get<std::string>());
        if (!then || !Child(*then, "Freeze")) continue;  // not a figure part
        SCOPED_TRACE(part["name"].get<std::string>());
        if (Child(*then, "Clothes")) {
            ++clothes;
            EXPECT_EQ(Picture(part, "Clothes"), Picture(*then, "Clothes")) << "dressed as before";
        }
        const bool frozen = part["name"] == "Head" || part["name"] == "ArmDownL";
        if (frozen) {
            EXPECT_EQ(Picture(part, "Freeze"), Picture(*Child(frozenThen, part["name"].get<std::string>()), "Freeze")) << "the same ice";
        } else {
            EXPECT_EQ(Child(part, "Freeze"), nullptr);
        }
        const auto [a, b] = CommonOrder(part, *then);
        EXPECT_EQ(a, b) << "in its template place among the part's children";
    }
    EXPECT_EQ(clothes, 13);
    for (const Json& part : FigureAt(now, 0)["children"]) {
        EXPECT_EQ(Child(part, "Freeze"), nullptr);
        EXPECT_EQ(Child(part, "Clothes"), nullptr);
    }

    // Loaded back, it is the same world; the figure saved without them builds them as it needs.
    Steps({{{"load-scene", "Now"}}});
    EXPECT_EQ(Hash(), hash);
    Steps({{{"save-scene", "Again"}}});
    EXPECT_EQ(World("Again"), now);
    plain = registry->units.at(1).Get();
    game::BodyParts* head = PartNamed(*plain, "Head");
    ASSERT_NE(head, nullptr);
    head->StartFreeze();
    Steps({{{"frames", 1}}});
    ASSERT_TRUE(head->HurtOrNone().FxFreeze);
    EXPECT_TRUE(head->HurtOrNone().FxFreeze->gameObject()->activeSelf()) << "the ice shows";
    EXPECT_EQ(head->HurtOrNone().FxFreeze->GetComponent<SpriteRenderer>()->sortingOrder,
              head->GetComponent<SpriteRenderer>()->sortingOrder + 1);
}

}  // namespace
}  // namespace bb::scenario
