// The customize screen from the player's side: the shipped game started as the binary starts it,
// the main menu's Customize button, the screen's own buttons, then the sandbox and a restart.
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "game/config/ConfigManager.h"
#include "game/creator/ApplyCustomizes.h"
#include "game/creator/CustomizesManager.h"
#include "game/creator/ScreenCustomize.h"
#include "game/figures/BodyParts.h"
#include "game/figures/MeshCanBreak.h"
#include "game/figures/Unit.h"
#include "game/save/GameManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/ScreenDriver.h"
#include "game/startup/GameTypes.h"
#include "game/world/BattleManager.h"
#include "scenarios/ShellScenario.h"

namespace bb::scenario {
namespace {

// Drives the game with scripted presses, then compares the stored records, the coin balance and
// the state the screen reports about itself. A test first reaches the main menu, and one that
// visits the customize screen opens it from there, because opening it is what tries to buy the
// first figure. Purchases change the record and the balance, while the on-screen counter and
// message follow over time, so the scripts run frames or seconds before reading them. Later tests
// carry the record on into the sandbox, where a spawned figure must wear what it says, and one
// repeats the screen at two frame sizes.
class CustomizeTest : public ShellScenario {
protected:
    game::GameManager& Game() { return *game::GameManager::Instance(); }
    int Coins() { return Game().GetCurrency(); }
    Json Records() { return Ask("customizes"); }
    Json Screen() { return Ask("customize"); }
    // A missing caption reads as an empty string, so comparing with "" means that no message is
    // shown and needs no null check in the tests.
    std::string Message() {
        Json caption = Element("Caption");
        return caption.is_null() ? "" : caption["text"].get<std::string>();
    }
    // ShowsText compares whole strings, so this must match the screen's wording letter for letter.
    // The test that expects the hint while there is no figure keeps the later check for its
    // absence meaningful.
    static constexpr const char* kHint = "Earn Flopsy Coins in the sandbox, then open your first figure";
    bool ShowsText(const std::string& text) {
        for (const Json& e : Ask("ui"))
            if (e["text"] == text) return true;
        return false;
    }
    // Works only from the main menu, where the button is. A visit can already spend coins, so
    // tests that need a certain balance set it before this call.
    void OpenCustomize() { RunOk(R"([{"press": "Customize"}, {"frames": 3}])"); }
    // Press("TabHEAD") runs [{"press":"TabHEAD"},{"frames":1}]; the frame lets the press take
    // effect before the next query. Building the script as Json leaves the quoting of the name to
    // the library.
    void Press(const std::string& name) {
        RunOk(Json::array({Json{{"press", name}}, Json{{"frames", 1}}}).dump());
    }
    // The code names of the parts worn on a point of the preview (their objects are numbered).
    static std::vector<std::string> Kinds(const Json& parts) {
        // Order and duplicates are kept, so comparing the result with a one-element list also
        // proves that exactly one part is worn there.
        std::vector<std::string> out;
        for (const Json& p : parts) {
            // Works on a copy and cuts digits off the end only: "HandClaw12" gives "HandClaw". A
            // code name that itself ended in a digit would lose it too, and a name made of digits
            // alone ends up empty.
            std::string name = p.get<std::string>();
            while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
            out.push_back(name);
        }
        return out;
    }
};

// Walks the configuration table instead of a fixed list, so a part added to it is covered at once.
// Each area must list at least five parts, the number the HAND tab is expected to show in the next
// test.
TEST_F(CustomizeTest, EveryPartOfTheTableHasItsTemplateAndItsIcon) {
    ReachMenuQuickly();
    game::GUIManager* gui = game::GUIManager::Instance();
    ASSERT_NE(gui, nullptr);
    const auto& areas = game::ConfigManager::Instance().CustomizesConfig().ItemCustomizeConfigs;
    for (const char* area : {"HEAD", "HAND", "LEG"}) {
        // An assertion that stops the test, since the lines below dereference the result of the
        // lookup.
        ASSERT_NE(areas.Find(area), nullptr) << area;
        EXPECT_GE(areas.Find(area)->size(), 5u) << area;
        for (const game::ItemCustomize& item : *areas.Find(area)) {
            // A missing template is only recorded and the loop goes on, so one run names several
            // missing parts. The icon check below has to stop, because the icon's size is read
            // next.
            EXPECT_NE(gui->GetResourceObj(item.CodeName, game::TypeResourceObj::CUSTOMIZES), nullptr)
                << item.CodeName;
            auto icon = gui->GetResourceSprite(item.CodeName, game::TypeResourceSprite::ICON);
            ASSERT_NE(icon, nullptr) << item.CodeName;
            // Drawn at 100 pixels per unit over a head, a hand or a foot: no part is larger than 0.6.
            EXPECT_LE(icon->size().x * item.SizePivot.X, 0.6f) << item.CodeName;
            // The limit applies to size times pivot on each axis, not to the size alone: a size of
            // 1.2 with a pivot of 0.5 gives 0.6 and still passes.
            EXPECT_LE(icon->size().y * item.SizePivot.Y, 0.6f) << item.CodeName;
        }
    }
    EXPECT_NE(gui->GetResourceObj("UnitCustomizesInGame", game::TypeResourceObj::ITEM), nullptr);
}

// Follows the balance through two figures: the opening visit pays for slot 0, a return visit pays
// nothing, and the new-figure button pays 300 for slot 1. The price on show is the one for the
// next slot, so it reads 300 with one record and 600 with two.
TEST_F(CustomizeTest, TheFirstVisitCreatesNameUnitAndPaysForItOnce) {
    ReachMenuQuickly();
    const int start = Coins();
    EXPECT_EQ(start, game::GameManager::kStartingCoins);
    OpenCustomize();
    EXPECT_EQ(Ask("screen")["current"], "Customizes");
    // Kept in a local because made below is a reference into it; a reference into the temporary
    // returned by Records() would dangle.
    const Json records = Records();
    ASSERT_EQ(records.size(), 1u);
    const Json& made = records[0];
    EXPECT_EQ(made["VisualName"], "NameUnit");
    // rfind with position 0 can match only at the very start, so a result of 0 means the code name
    // begins with this prefix. The rest of the name is left open.
    EXPECT_EQ(made["CodeName"].get<std::string>().rfind("UnitCustomize", 0), 0u);
    EXPECT_EQ(made["IconRes"]["CodeName"], "IconCustomizesDefault");
    EXPECT_TRUE(made["TexHead"].is_null());
    for (const char* part :
         {"CodeNameHead", "CodeNameRHand", "CodeNameLHand", "CodeNameRLeg", "CodeNameLLeg"})
        EXPECT_EQ(made[part], "") << part;
    EXPECT_EQ(made["LevelHp"], 0);
    EXPECT_EQ(made["LevelDmg"], 0);
    // Read from the configuration, unlike the literal 300 and 600 below, so those two have to be
    // edited by hand if the price table changes.
    const int slot0 = *game::ConfigManager::Instance().CustomizesConfig().CoinOpenSlot(0);
    EXPECT_GT(slot0, 0);
    EXPECT_EQ(Coins(), start - slot0);

    const Json shown = Screen();
    EXPECT_EQ(shown["current"], made["CodeName"]);
    EXPECT_EQ(shown["tab"], "HAND");
    EXPECT_EQ(shown["items"].size(), 5u);
    EXPECT_EQ(shown["name"], "NameUnit");
    EXPECT_EQ(shown["slotPrice"], "300") << "the second figure's price";
    EXPECT_EQ(shown["dmg"]["level"], "Lv.0");
    EXPECT_EQ(shown["dmg"]["price"], "100");
    // The counter on screen runs towards the balance instead of jumping, so it is given a second
    // before the two are compared.
    RunOk(R"([{"seconds": 1}])");
    EXPECT_EQ(Screen()["coins"], std::to_string(Coins())) << "the counter has counted down";

    // Back to the menu and in again: the figure is there and nothing more is paid.
    RunOk(R"([{"press": "Back"}, {"frames": 3}])");
    EXPECT_EQ(PopupNames(), std::vector<std::string>{"PopupMenu"});
    OpenCustomize();
    // The visit creates a figure only when there is none. A second record here would also mean a
    // second payment, which the next line checks.
    EXPECT_EQ(Records().size(), 1u);
    EXPECT_EQ(Coins(), start - slot0);

    // A second figure costs the next slot's price and becomes the current one.
    Press("NewUnitButton");
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_EQ(Coins(), start - slot0 - 300);
    EXPECT_EQ(Screen()["current"], Records()[1]["CodeName"]);
    EXPECT_EQ(Screen()["rows"].size(), 2u);
    EXPECT_EQ(Screen()["slotPrice"], "600");
}

// One payment of 280 covers both hands, and picking the same part again costs another 280 without
// stacking a second claw. With the head for 220 and the legs for 90, the total spent is 870.
TEST_F(CustomizeTest, PartsDressThePreviewAndEveryPickPaysAgain) {
    ReachMenuQuickly();
    OpenCustomize();
    int coins = Coins();
    Press("ItemHandClaw");
    EXPECT_EQ(Coins(), coins - 280);
    Json record = Records()[0];
    EXPECT_EQ(record["CodeNameRHand"], "HandClaw");
    EXPECT_EQ(record["CodeNameLHand"], "HandClaw");
    // The record says what was bought and the worn lists say what hangs on the preview. Both are
    // checked, since either could change without the other.
    Json worn = Screen()["worn"];
    EXPECT_EQ(Kinds(worn["rHand"]), std::vector<std::string>{"HandClaw"});
    EXPECT_EQ(Kinds(worn["lHand"]), std::vector<std::string>{"HandClaw"});

    Press("ItemHandClaw");  // the same part again: paid again, still one on each hand
    EXPECT_EQ(Coins(), coins - 560);
    worn = Screen()["worn"];
    EXPECT_EQ(Kinds(worn["rHand"]), std::vector<std::string>{"HandClaw"});
    EXPECT_EQ(Kinds(worn["lHand"]), std::vector<std::string>{"HandClaw"});

    Press("TabHEAD");
    EXPECT_EQ(Screen()["tab"], "HEAD");
    Press("ItemHeadViking");
    Press("TabLEG");
    Press("ItemLegSneaker");
    // The balance is exact right after the presses, with no waiting; only the counter on screen
    // needs the 0.7 seconds that follow.
    EXPECT_EQ(Coins(), coins - 560 - 220 - 90);
    RunOk(R"([{"seconds": 0.7}])");
    EXPECT_EQ(Screen()["coins"], std::to_string(Coins())) << "payments in a row count to the last balance";
    record = Records()[0];
    EXPECT_EQ(record["CodeNameHead"], "HeadViking");
    EXPECT_EQ(record["CodeNameRLeg"], "LegSneaker");
    EXPECT_EQ(record["CodeNameLLeg"], "LegSneaker");
    EXPECT_EQ(record["CodeNameRHand"], "HandClaw") << "a leg leaves the hands as they are";
    worn = Screen()["worn"];
    EXPECT_EQ(Kinds(worn["head"]), std::vector<std::string>{"HeadViking"});
    EXPECT_EQ(Kinds(worn["rLeg"]), std::vector<std::string>{"LegSneaker"});
    EXPECT_EQ(Kinds(worn["lLeg"]), std::vector<std::string>{"LegSneaker"});

    // A part that cannot be paid for changes nothing.
    Game().SetCurrency(100);
    // Relies on the robot leg costing more than the 100 coins just set. If its price fell to 100
    // or less, the purchase would go through and the step would no longer test a refusal.
    Press("ItemLegRobot");
    EXPECT_EQ(Message(), game::ScreenCustomize::kNotEnoughCoins);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Records()[0]["CodeNameRLeg"], "LegSneaker");

    // Renaming: the field's text becomes the record's name and its row's.
    RunOk(R"([{"press": "NameField", "value": "Viking"}, {"frames": 1}])");
    EXPECT_EQ(Records()[0]["VisualName"], "Viking");
    EXPECT_EQ(Screen()["rows"][0]["name"], "Viking");
    RunOk(R"([{"press": "NameField", "value": "  "}, {"frames": 1}])");
    EXPECT_EQ(Records()[0]["VisualName"], "Viking") << "a blank name keeps the old one";
    // The field itself must return to the stored name as well, or it would stay blank while the
    // record still says Viking.
    EXPECT_EQ(Screen()["name"], "Viking");

    // The icon takes the worn parts' pictures in turn, stored at most 64 pixels a side.
    const Json defaultIcon = Records()[0]["IconRes"];
    // The figure wears a head, hands and legs by now, so the cycle has four stops and the fourth
    // press must restore the default record in full, size and bytes included.
    Press("IconButton");
    const Json icon = Records()[0]["IconRes"];
    EXPECT_NE(icon["InformationInBytes"], defaultIcon["InformationInBytes"]);
    EXPECT_GT(icon["SizeTexture"]["X"].get<float>(), 0);
    EXPECT_LE(icon["SizeTexture"]["X"].get<float>(), 64);
    EXPECT_LE(icon["SizeTexture"]["Y"].get<float>(), 64);
    Press("IconButton");
    Press("IconButton");
    Press("IconButton");  // head, hands, legs, then the default picture again
    EXPECT_EQ(Records()[0]["IconRes"], defaultIcon);
}

// Covers the two reasons for a refusal separately: too few coins, and no further level in the
// table.
TEST_F(CustomizeTest, UpgradesPayTheirPricesRefuseWithoutCoinsAndEndWithTheTable) {
    ReachMenuQuickly();
    OpenCustomize();
    Game().SetCurrency(50);
    Press("UpgradeDmgButton");
    EXPECT_EQ(Message(), game::ScreenCustomize::kNotEnoughCoins);
    EXPECT_EQ(Records()[0]["LevelDmg"], 0);
    EXPECT_EQ(Coins(), 50);
    // Waiting the message out matters for the later check: once the caption is empty, the same
    // text can only come from a new refusal.
    RunOk(R"([{"seconds": 3}])");
    EXPECT_EQ(Message(), "") << "the message goes after 2.5 seconds";

    // 300 pays for two first levels at 100 each and leaves 100, which is short of the 200 for
    // health Lv.2. So the third press has to fail and must leave the balance alone.
    Game().SetCurrency(300);
    Press("UpgradeDmgButton");
    Press("UpgradeHpButton");
    Press("UpgradeHpButton");
    EXPECT_EQ(Coins(), 100) << "damage Lv.1 and health Lv.1 for 100 each; health Lv.2 (200) refused";
    const Json record = Records()[0];
    EXPECT_EQ(record["LevelDmg"], 1);
    EXPECT_EQ(record["LevelHp"], 1);
    EXPECT_EQ(Message(), game::ScreenCustomize::kNotEnoughCoins);
    Json shown = Screen();
    EXPECT_EQ(shown["dmg"]["level"], "Lv.1");
    EXPECT_EQ(shown["dmg"]["price"], "200");
    EXPECT_EQ(shown["hp"]["price"], "200");

    // At the last listed level the upgrade is at its end: "MAX", refused, nothing paid.
    game::ScreenCustomize* screen = game::ScreenCustomize::Instance();
    ASSERT_NE(screen, nullptr);
    // Levels index the price table from 0, so a table of n entries ends at level n - 1.
    const int last =
        static_cast<int>(game::ConfigManager::Instance().CustomizesConfig().CoinDmgConfigs.size()) - 1;
    // Writes the level straight into the current record instead of buying up to it. Nothing
    // redraws by itself after such a write, hence the explicit UpdateUIDmg call. Health stays at
    // Lv.1, so its button must remain enabled.
    screen->CurrentUnit()->LevelDmg = last;
    screen->UpdateUIDmg();
    // A balance this large rules out a shortage of coins, so a refusal can only come from the end
    // of the table.
    Game().SetCurrency(100000);
    shown = Screen();
    EXPECT_EQ(shown["dmg"]["price"], "MAX");
    EXPECT_FALSE(shown["dmg"]["enabled"]);
    EXPECT_TRUE(shown["hp"]["enabled"]);
    // Called directly because the button is disabled at this point; this checks that the method
    // itself refuses, not just the button.
    screen->UpgradeDmg();
    EXPECT_EQ(Records()[0]["LevelDmg"], last);
    EXPECT_EQ(Coins(), 100000);
}

TEST_F(CustomizeTest, AFirstVisitWithoutCoinsShowsTheMessageAndAnEmptyEditor) {
    ReachMenuQuickly();
    // Has to come before the screen opens, since opening it attempts the purchase. 40 is below the
    // first slot's 100, so no record is made and the coins stay.
    Game().SetCurrency(40);
    OpenCustomize();
    EXPECT_EQ(Message(), game::ScreenCustomize::kNotEnoughCoins);
    EXPECT_TRUE(Records().empty());
    Json shown = Screen();
    EXPECT_FALSE(shown["editor"]);
    EXPECT_EQ(shown["current"], "");
    EXPECT_EQ(shown["slotPrice"], "100");
    EXPECT_TRUE(ShowsText(kHint));
    // Without a figure the editor's controls are absent from the interface, not merely disabled,
    // so looking one up gives null.
    EXPECT_TRUE(Element("UpgradeDmgButton").is_null());
    EXPECT_EQ(Coins(), 40);

    // Coins earned later open the first figure with the new-figure button.
    Game().SetCurrency(120);
    Press("NewUnitButton");
    ASSERT_EQ(Records().size(), 1u);
    // 120 less the first slot's 100. The failed visit did not use up the slot, so the price is
    // still that of the first figure.
    EXPECT_EQ(Coins(), 20);
    shown = Screen();
    EXPECT_TRUE(shown["editor"]);
    EXPECT_EQ(shown["current"], Records()[0]["CodeName"]);
    EXPECT_FALSE(ShowsText(kHint));
}

TEST_F(CustomizeTest, TheCustomizedFigureSpawnsDressedInTheSandboxAndTheRecordSurvivesARestart) {
    ReachMenuQuickly();
    OpenCustomize();
    Press("ItemHandMace");
    Press("TabHEAD");
    Press("ItemHeadPumpkin");
    Press("TabLEG");
    Press("ItemLegRobot");
    // The new name matters further on: the sandbox icon is found as IconPumpkin, while the spawned
    // unit is identified by the record's code name.
    RunOk(R"([{"press": "NameField", "value": "Pumpkin"}, {"frames": 1}, {"press": "Back"}, {"frames": 3}])");
    const Json records = Records();
    ASSERT_EQ(records.size(), 1u);
    const std::string key = records[0]["CodeName"];
    // Taken after the purchases, so it serves both as the balance that spawning must not touch and
    // as the one expected after the restart.
    const int coins = Coins();

    RunOk(R"([{"press": "MapCity"}, {"frames": 2}])");
    DismissSandboxPopups();
    RunOk(R"([{"press": "TabUNIT"}])");
    // The customized figures form the last grid of the unit tab, so the checks read from the back
    // and do not depend on how many grids come before it.
    const Json grids = Ask("sandbox")["grids"];
    ASSERT_FALSE(grids.empty());
    EXPECT_EQ(grids.back()["header"], " customizes");
    EXPECT_EQ(grids.back()["cell"], Json::array({110.0, 110.0}));
    ASSERT_EQ(grids.back()["icons"].size(), 1u);
    EXPECT_EQ(grids.back()["icons"][0]["code"], "Pumpkin");
    EXPECT_TRUE(grids.back()["icons"][0]["hasPicture"]);
    // The tap is given in world units, so the spawn point does not depend on the screen's size.
    // The two seconds let the figure move, which gives the later check of the head part something
    // to prove.
    RunOk(R"([{"press": "IconPumpkin"}, {"tap": [1, 2], "space": "world"}, {"seconds": 2}])");
    EXPECT_EQ(Ask("sandbox")["selection"]["idCustomizes"], key);

    game::BattleManager* registry = game::BattleManager::Instance();
    ASSERT_NE(registry, nullptr);
    ASSERT_EQ(registry->CacheSpawns.size(), 1u);
    GameObject* figure = registry->CacheSpawns.back().Get();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetComponent<game::Unit>()->CodeName(), key);
    auto* apply = figure->GetComponent<game::ApplyCustomizes>();
    ASSERT_NE(apply, nullptr);
    // A missing point yields an empty list, so the comparison fails with a readable message
    // instead of crashing on a null pointer.
    auto wears = [](const Ref<Transform>& point) {
        std::vector<std::string> names;
        if (Transform* p = point.Get())
            for (Transform* child : p->children()) names.push_back(child->gameObject()->name);
        return Kinds(Json(names));
    };
    EXPECT_EQ(wears(apply->PointHead), std::vector<std::string>{"HeadPumpkin"});
    EXPECT_EQ(wears(apply->PointRHand), std::vector<std::string>{"HandMace"});
    EXPECT_EQ(wears(apply->PointLHand), std::vector<std::string>{"HandMace"});
    EXPECT_EQ(wears(apply->PointRLeg), std::vector<std::string>{"LegRobot"});
    EXPECT_EQ(wears(apply->PointLLeg), std::vector<std::string>{"LegRobot"});
    // The parts ride on their limbs: the pumpkin stays on the head as the figure moves.
    const Vec2 head = apply->Head->transform().position().xy();
    // The first child is the pumpkin, as the list of worn head parts has just shown. Depth is
    // dropped, so only the distance in the plane counts.
    const Vec2 pumpkin = apply->PointHead->GetChild(0)->position().xy();
    EXPECT_LT((head - pumpkin).Length(), 0.05f);
    // The mace strikes others, never its wearer.
    GameObject* mace = apply->PointRHand->GetChild(0)->gameObject();
    Collider2D* blade = mace->GetComponent<Collider2D>();
    ASSERT_NE(blade, nullptr);
    // The collider must belong to the rigid body of the limb that holds the point. With a body of
    // its own, the mace would be simulated separately from the hand.
    EXPECT_EQ(blade->attachedRigidbody(),
              apply->PointRHand->parent()->gameObject()->GetComponent<Rigidbody2D>());
    // A body part can have a polygon collider, a bone collider or both, so null ones are skipped
    // and the blade has to ignore each one that exists.
    for (const Ref<game::BodyParts>& part : figure->GetComponent<game::Unit>()->BodyParts())
        for (Collider2D* own : {part->polygonCollider.Get(), part->BoneCollider.Get()})
            if (own) {
                EXPECT_TRUE(Physics2D::GetIgnoreCollision(blade, own)) << part->gameObject()->name;
            }
    EXPECT_EQ(Coins(), coins) << "spawning costs nothing";

    // From here on only the copies taken earlier are compared: records, coins and key. The object
    // pointers above belong to the run that ends here.
    RestartGame();
    ReachMenuQuickly();
    EXPECT_EQ(Records(), records) << "the record comes back as it was stored";
    EXPECT_EQ(Coins(), coins);
    OpenCustomize();
    EXPECT_EQ(Records().size(), 1u) << "no new figure on the next visit";
    const Json shown = Screen();
    EXPECT_EQ(shown["current"], key);
    EXPECT_EQ(shown["name"], "Pumpkin");
    EXPECT_EQ(Kinds(shown["worn"]["head"]), std::vector<std::string>{"HeadPumpkin"});
    EXPECT_EQ(Kinds(shown["worn"]["rLeg"]), std::vector<std::string>{"LegRobot"});
}

TEST_F(CustomizeTest, AFacePictureReplacesTheHeadsPictureAndKeepsTheHeadPartOff) {
    ReachMenuQuickly();
    OpenCustomize();
    Press("TabHEAD");
    Press("ItemHeadCat");
    RunOk(R"([{"press": "Back"}, {"frames": 3}])");
    // Nothing the player does sets a face yet; a record that has one is dressed with it.
    game::UnitCustomizeSave& save = Game().gamerData().AllCustomizes.begin()->second;
    const game::TextureSave& face =
        *game::ConfigManager::Instance().TextureConfigs().Find("IconCustomizesDefault");
    save.TexHead = face;
    // The face is set and saved before the sandbox opens, so it is already in the record when the
    // figure is spawned and dressed.
    Game().SaveGame();

    RunOk(R"([{"press": "MapCity"}, {"frames": 2}])");
    DismissSandboxPopups();
    RunOk(
        R"([{"press": "TabUNIT"}, {"press": "IconNameUnit"}, {"tap": [0, 2], "space": "world"}, {"seconds": 1}])");
    game::BattleManager* registry = game::BattleManager::Instance();
    ASSERT_NE(registry, nullptr);
    ASSERT_EQ(registry->CacheSpawns.size(), 1u);
    auto* apply = registry->CacheSpawns.back()->GetComponent<game::ApplyCustomizes>();
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(apply->PointHead->childCount(), 0u) << "the cat ears wait while a face is set";
    game::MeshCanBreak* mesh = apply->Head->meshBreak.Get();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->baseTexture, nullptr);
    // The picture is recognised by its dimensions only. They are stored as floating-point numbers,
    // hence the casts to compare them with the texture's whole pixels.
    EXPECT_EQ(mesh->baseTexture->width(), static_cast<int>(face.SizeTexture.X));
    EXPECT_EQ(mesh->baseTexture->height(), static_cast<int>(face.SizeTexture.Y));
}

TEST_F(CustomizeTest, AFigureThatDiesInTheSandboxEarnsItsCoinsByTheCoinFlight) {
    ReachMenuQuickly();
    RunOk(R"([{"press": "MapCity"}, {"frames": 2}])");
    DismissSandboxPopups();
    // Read before the spawn and the blow, so the difference later is the robot's reward alone.
    const int before = Coins();
    RunOk(R"([{"spawn": {"template": "Robot", "at": [0, 1.2]}}, {"seconds": 1},
              {"hit": {"unit": 0, "part": "Head", "dmg": 500, "hole": 1}}, {"frames": 1}])");
    const int robot = game::ConfigManager::Instance().CurrencyInUnits().Find("Robot")->Total;
    // The balance is credited within a frame of the death, while the sandbox counter still shows
    // the old sum until the coin arrives. Reading the counter too early would look like a missing
    // reward.
    EXPECT_EQ(Coins(), before + robot);
    EXPECT_FALSE(Element("Mark").is_null()) << "a coin is on its way to the counter";
    EXPECT_EQ(Ask("sandbox")["coins"], std::to_string(before));
    RunOk(R"([{"seconds": 2}])");
    EXPECT_EQ(Ask("sandbox")["coins"], std::to_string(before + robot));
    EXPECT_TRUE(Element("Mark").is_null());
    // The dead figure pays once: more blows on the body earn nothing.
    RunOk(R"([{"hit": {"unit": 0, "part": "BodyUp", "dmg": 50, "hole": 1}}, {"frames": 1}])");
    EXPECT_EQ(Coins(), before + robot);
}

// The screen at a desktop's 1280x720 and a phone's 2400x1080: its controls stay on screen and the
// dressed preview stands in the free middle, under the name field. Saved as customize_<w>x<h>.png
// (and the dressed figure in the sandbox as customize_sandbox_<w>x<h>.png) in the build folder.
class CustomizeLayoutTest : public CustomizeTest, public ::testing::WithParamInterface<std::pair<int, int>> {
public:
    // GoogleTest runs the constructor before SetUp, so the frame size is already in place when the
    // fixture is set up.
    CustomizeLayoutTest() {
        frameWidth = GetParam().first;
        frameHeight = GetParam().second;
    }
};

// Buys one part per area first, so the points of the preview are checked on a dressed figure and
// the screenshots show one.
TEST_P(CustomizeLayoutTest, ControlsStayOnScreenAndThePreviewStandsBetweenThePanels) {
    const auto [w, h] = GetParam();
    ReachMenuQuickly();
    OpenCustomize();
    Press("ItemHandBoxingGlove");
    Press("TabHEAD");
    Press("ItemHeadViking");
    Press("TabLEG");
    Press("ItemLegSneaker");
    RunOk(R"([{"seconds": 1}])");
    // A missing element is recorded as a failure and replaced by an empty rectangle, so the
    // remaining controls are still checked in the same run.
    auto rectOf = [&](const std::string& name) {
        Json e = Element(name);
        EXPECT_FALSE(e.is_null()) << name;
        return e.is_null() ? Json::array({0, 0, 0, 0}) : e["rect"];
    };
    for (const char* name : {"Back", "NewUnitButton", "UpgradeDmgButton", "UpgradeHpButton", "NameField",
                             "TabHEAD", "TabLEG", "ItemLegFlipper", "IconButton", "Unit0"}) {
        const Json r = rectOf(name);
        EXPECT_GE(r[0].get<float>(), 0) << name;
        EXPECT_GE(r[1].get<float>(), 0) << name;
        // Rectangles hold x, y, width and height, so the far edge is a sum. Half a pixel is
        // allowed for rounding: at 1280 wide the edge may reach 1280.5.
        EXPECT_LE(r[0].get<float>() + r[2].get<float>(), w + 0.5f) << name;
        EXPECT_LE(r[1].get<float>() + r[3].get<float>(), h + 0.5f) << name;
    }
    // These controls bound the free area: the right edge of the first, the left edge of the second
    // and the lower edge of the name field.
    const Json left = rectOf("NewUnitButton"), right = rectOf("UpgradeHpButton"), name = rectOf("NameField");
    auto* preview = game::CustomizesManager::Instance();
    ASSERT_NE(preview, nullptr);
    for (const Ref<Transform>* point : {&preview->PointHead, &preview->PointRHand, &preview->PointLHand,
                                        &preview->PointRLeg, &preview->PointLLeg}) {
        // Brings the world position into the pixels the rectangles use. The y axis grows upward,
        // so a value below the field's y means the point is under it.
        const Vec3 at = Camera::main()->WorldToScreenPoint((*point)->position());
        EXPECT_GT(at.x, left[0].get<float>() + left[2].get<float>());
        EXPECT_LT(at.x, right[0].get<float>());
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, name[1].get<float>()) << "under the name field";
    }
    const std::filesystem::path out = std::filesystem::path(BRAWLBOX_GENERATED_DIR).parent_path();
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    RunOk(Json::array({Json{{"screenshot", (out / ("customize_" + size + ".png")).string()}}}).dump());

    // The same figure in the sandbox, close up.
    RunOk(R"([{"press": "Back"}, {"frames": 3}, {"press": "MapCity"}, {"frames": 2}])");
    DismissSandboxPopups();
    // The figure is called NameUnit here because it was not renamed. After three seconds the
    // camera is framed on it and the panel is hidden, so that both steps take effect before the
    // picture is taken.
    RunOk(
        R"([{"press": "TabUNIT"}, {"press": "IconNameUnit"}, {"tap": [0, 2], "space": "world"}, {"seconds": 3},
              {"frame": {"unit": 0, "size": 1.3}}, {"press": "HideButton"}, {"frames": 1}])");
    RunOk(
        Json::array({Json{{"screenshot", (out / ("customize_sandbox_" + size + ".png")).string()}}}).dump());
    EXPECT_EQ(Ask("units").size(), 1u);
}

// Runs the layout test once for each frame size.
INSTANTIATE_TEST_SUITE_P(Sizes, CustomizeLayoutTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}),
                         [](const auto& info) {
                             // Gives each run a readable suffix such as 1280x720. GoogleTest
                             // requires these suffixes to be unique and made of letters, digits or
                             // underscores, so a new size must keep to that form.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace bb::scenario
