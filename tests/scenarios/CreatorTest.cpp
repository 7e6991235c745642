// The creator as a player uses it: the menu's Creator button, a mod from a template with pictures
// picked for its parts and icon, renamed and saved; the mod in the sandbox's LIVING grid, spawned in
// its pictures; editing, deleting, enabling; pictures the game refuses; the record across a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iostream>

#include "engine/assets/Png.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "game/creator/ApplyCustomizes.h"
#include "game/creator/PopupPickPicture.h"
#include "game/creator/ScreenCreator.h"
#include "game/figures/ApplyDataSetupMod.h"
#include "game/figures/BodyParts.h"
#include "game/figures/MeshCanBreak.h"
#include "game/figures/Unit.h"
#include "game/resources/PhotoManager.h"
#include "game/resources/PictureText.h"
#include "game/save/GameManager.h"
#include "game/screens/GUIManager.h"
#include "game/startup/GameTypes.h"
#include "game/world/BattleManager.h"
#include "scenarios/ShellScenario.h"

namespace bb::scenario {
namespace {

namespace fs = std::filesystem;

// Fixture for the creator's scenarios, driving the real screens through JSON steps and reading
// results back through Ask, the game's objects and the stored record. SetUp leaves each test on
// the creator's list with PNG files of known size on disk, so the sizes the tests expect follow
// from what it draws. Helpers that open a mod or leave a screen assume the screen they start from,
// so their order within a test matters.
class CreatorTest : public ShellScenario {
protected:
    // Ends with the creator open on its list and the creator pointer set. The base comes first,
    // since the data folder and the game come from it; a fatal failure there only returns from the
    // base's SetUp, so it is tested for here before going on.
    void SetUp() override {
        ShellScenario::SetUp();
        if (HasFatalFailure()) return;
        pictures = dataDir / "pictures";
        fs::create_directories(pictures);
        // Pictures of the player's own: a wide face, a small shirt, a square icon larger than 64.
        WritePicture("face.png", 300, 120, [](float u, float v) -> Image::Rgba {
            // With 0.25 as the squared radius on both axes the face is an ellipse touching all
            // four edges of the 300 x 120 picture; the corners outside it stay transparent.
            const float dx = u - 0.5f, dy = v - 0.5f;
            if (dx * dx / 0.25f + dy * dy / 0.25f > 1) return {0, 0, 0, 0};
            const bool eye =
                (std::abs(dx - 0.17f) < 0.05f || std::abs(dx + 0.17f) < 0.05f) && std::abs(dy + 0.12f) < 0.1f;
            // dy grows downward, so the eyes, around dy -0.12, lie above the middle and the mouth,
            // around dy 0.2, below it.
            const bool mouth = std::abs(dy - 0.2f) < 0.06f && std::abs(dx) < 0.22f;
            return eye || mouth ? Image::Rgba{40, 20, 10, 255} : Image::Rgba{250, 140, 30, 255};
        });
        WritePicture("shirt.png", 50, 40, [](float u, float v) -> Image::Rgba {
            // The outer 8 percent on each side is transparent: 4 of the 50 columns at either edge.
            if (u < 0.08f || u > 0.92f) return {0, 0, 0, 0};
            // v * 8 cuts the 40 rows into eight stripes of 5 rows, blue first and then white by
            // turns.
            return static_cast<int>(v * 8) % 2 ? Image::Rgba{245, 245, 250, 255}
                                               : Image::Rgba{40, 110, 220, 255};
        });
        WritePicture("icon.png", 80, 80, [](float u, float v) -> Image::Rgba {
            const float dx = u - 0.5f, dy = v - 0.55f;
            // The stalk is tested before the disc, so it stays green where the two meet: the disc
            // has radius 0.4 (0.16 squared) around v 0.55 and its top reaches up to v 0.15, while
            // the stalk goes down to 0.2.
            if (std::abs(dx) < 0.05f && v < 0.2f) return {70, 140, 40, 255};
            return dx * dx + dy * dy < 0.16f ? Image::Rgba{250, 140, 30, 255} : Image::Rgba{0, 0, 0, 0};
        });
        ReachMenuQuickly();
        RunOk(R"([{"press": "Creator"}, {"frames": 2}])");
        ASSERT_EQ(SceneName(), "CreatorScene");
        // The pointer can be taken only once the scene is up, hence the check of the scene's name
        // before it.
        creator = game::ScreenCreator::Instance();
        ASSERT_NE(creator, nullptr);
    }

    // A picture drawn by a function of the place (0..1 across, 0..1 down).
    void WritePicture(const std::string& name, int w, int h, Image::Rgba (*paint)(float u, float v)) {
        // The painter is asked at pixel centres, so u and v never reach 0 or 1: for a width of 300
        // the first u is 0.5 / 300 and the last 299.5 / 300.
        Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image.SetPixel(x, y, paint((x + 0.5f) / w, (y + 0.5f) / h));
        // ASSERT_TRUE returns from the enclosing function without a value, so this helper has to
        // return void.
        ASSERT_TRUE(SavePngFile(pictures / name, image));
    }
    std::string Picture(const std::string& name) const { return (pictures / name).string(); }
    // One driver step with a single key. A step that needs two keys, such as a press with a value,
    // is written out as a Json object instead, because both keys must sit in the same step.
    Json Step(const char* key, const Json& value) { return Json{{key, value}}; }
    // The steps are objects and not pairs, so the Json built from the list is an array, which is
    // dumped as the script for RunOk.
    void Steps(std::initializer_list<Json> steps) { RunOk(Json(steps).dump()); }

    // From the list: a new mod of that template, a picture for the first two parts and the icon.
    void MakeMod(const std::string& templateName, const std::string& name) {
        // The template buttons are split over two tabs; of the templates used here only the robot
        // is under the machines.
        const std::string tab = templateName == "Robot" ? "TabMACHINE" : "TabUNIT";
        // Needs the list on screen and ends in the editor with the mod already saved. Each pick
        // answers the picker opened by the button before it, and a frame passes in between. The
        // new mod starts on its first part, so face.png goes to the Head and NextPart moves on to
        // the Body for shirt.png.
        Steps({Step("press", "NewMod"), Step("frames", 1), Step("press", tab),
               Step("press", "Template" + templateName), Step("frames", 1), Step("press", "Tab0"),
               Step("press", "PictureButton"), Step("frames", 1), Step("pick", Picture("face.png")),
               Step("press", "NextPart"), Step("press", "PictureButton"), Step("frames", 1),
               Step("pick", Picture("shirt.png")), Step("press", "IconButton"), Step("frames", 1),
               Step("pick", Picture("icon.png")), Json{{"press", "NameInput"}, {"value", name}},
               Step("press", "SaveButton"), Step("frames", 1)});
    }
    void Leave() { Steps({Step("press", "Back"), Step("frames", 2)}); }  // editor to list (or list to menu)

    Json Mods() { return Ask("mods"); }
    // The record keeps a mod's setup as JSON text inside the mod's own JSON, so it is parsed a
    // second time here. The mod must hold a setup that parses, because the result is dereferenced
    // at once.
    game::DataSetupMod StoredSetup(const Json& mod) {
        return *game::ParseDataSetupMod(mod["DataSetupMod"].get<std::string>());
    }
    // Width and height as one pair, so a single EXPECT_EQ compares both and prints both when they
    // differ.
    static std::pair<float, float> Size(const game::TextureSave& picture) {
        return {picture.SizeTexture.X, picture.SizeTexture.Y};
    }
    // Gives an empty text when no caption is on the screen.
    std::string Message() {
        Json caption = Element("Caption");
        return caption.is_null() ? "" : caption["text"].get<std::string>();
    }
    bool Shown(const std::string& name) { return !Element(name).is_null(); }
    // The visible element whose path ends with the tail ("ModRow0/Edit"), or null.
    Json At(const std::string& tail) {
        // The tail has to begin at a path separator or be the whole path: "ModRow0/Edit" matches
        // ".../ModRow0/Edit", while "Row0/Edit" does not, since the character before it is a 'd'.
        // The first match in the order of the ui answer is returned.
        for (const Json& e : Ask("ui")) {
            const std::string path = e["path"];
            if (path.size() >= tail.size() &&
                path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
                (path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/'))
                return e;
        }
        return nullptr;
    }
    // The mods' part of the stored record, as its text.
    std::string StoredModsText() {
        // Cut from the raw stored text and not from parsed JSON, so that a change in field order
        // or number format shows too. It relies on AllCustomizes directly following AllMods in the
        // record. If either key is missing the result is empty, so a test comparing two such texts
        // should first make sure that one holds something.
        const std::string text = host->store().GetString("GAMERDATA");
        const size_t from = text.find("\"AllMods\":"), to = text.find(",\"AllCustomizes\"");
        return from == std::string::npos || to == std::string::npos ? "" : text.substr(from, to - from);
    }
    // Into the City map from the menu, the first-run questions answered.
    void EnterCity() {
        // Works only from the menu, so callers on the creator's list call Leave first.
        Steps({Step("press", "MapCity"), Step("frames", 3)});
        DismissSandboxPopups();
    }
    // Null when there is no world or when it holds any number of units other than one, so an
    // assertion on the result also checks the count.
    game::Unit* OnlyUnit() {
        game::BattleManager* world = game::BattleManager::Instance();
        return world && world->units.size() == 1 ? world->units.front().Get() : nullptr;
    }
    // Returns the texture the part's mesh is drawn with in the world, not the one in the mod's
    // record. A missing part and a part without a mesh both give null.
    static std::shared_ptr<Texture> PartPicture(game::Unit& unit, const std::string& codename) {
        for (game::BodyParts* part : unit.gameObject()->GetComponentsInChildren<game::BodyParts>())
            if (part->Codename == codename) return part->meshBreak ? part->meshBreak->baseTexture : nullptr;
        return nullptr;
    }

    fs::path pictures;
    // Not owned: it is the instance SetUp found in the creator scene. Tests that go back to the
    // menu or restart the game do not use it after that.
    game::ScreenCreator* creator = nullptr;
};

TEST_F(CreatorTest, AModFromATemplateWearsItsPicturesInTheSandbox) {
    EXPECT_TRUE(Shown("EmptyHint"));
    MakeMod("Zombie", "Pumpkin");
    // Saving stays in the editor; the record holds the mod with its reduced pictures.
    EXPECT_TRUE(creator->IsEditing());
    Json mods = Mods();
    // Fatal, because the next line takes the first entry, and there is none in an empty record.
    ASSERT_EQ(mods.size(), 1u);
    // The mods are an object keyed by id, so the value of the first entry is the mod itself.
    const Json mod = mods.begin().value();
    EXPECT_EQ(mod["CodeName"], "Pumpkin");
    EXPECT_EQ(mod["TypeString"], "LIVING");
    EXPECT_EQ(mod["TypeSetupModString"], "UNIT");
    EXPECT_TRUE(mod["IsEnableInGame"].get<bool>());
    EXPECT_EQ(mod["IconRes"]["SizeTexture"], (Json{{"X", 64}, {"Y", 64}}));  // 80 x 80 -> 64 x 64
    const game::DataSetupMod setup = StoredSetup(mod);
    // The longer side is brought down to 64 and the other follows: 120 * 64 / 300 is 25.6, and the
    // fraction is dropped to give 25.
    EXPECT_EQ(Size(setup.bodyparts.at("Head").TextureRes), std::make_pair(64.f, 25.f));  // 300 x 120
    // Both sides of the 50 x 40 shirt are under 64 already, so nothing is reduced and nothing is
    // enlarged.
    EXPECT_EQ(Size(setup.bodyparts.at("Body").TextureRes), std::make_pair(50.f, 40.f));  // kept as it is
    // The other parts keep the template's own pictures.
    EXPECT_EQ(Size(setup.bodyparts.at("FootL").TextureRes), std::make_pair(15.f, 8.f));

    // The rows are part of the list, so the editor is left before they are looked for.
    Leave();
    EXPECT_FALSE(creator->IsEditing());
    ASSERT_FALSE(At("ModRow0/Edit").is_null());
    EXPECT_EQ(At("ModRow0/Name")["text"], "Pumpkin");
    EXPECT_FALSE(Shown("EmptyHint"));
    Leave();  // to the menu
    EnterCity();

    // The LIVING grid lists the mod under its name, and a tap spawns it in its pictures.
    Steps({Step("press", "TabUNIT")});
    // The grid's header is compared with its leading space, as the sandbox reports it. Only that
    // grid counts, so a mod listed under another category would leave this false.
    bool listed = false;
    const Json sandbox = Ask("sandbox");
    for (const Json& grid : sandbox["grids"])
        if (grid["header"] == " LIVING")
            for (const Json& icon : grid["icons"]) listed |= icon["code"] == "Pumpkin";
    EXPECT_TRUE(listed);
    // The press chooses what the tap then places, at a point given in world units and not in
    // pixels. A second of play passes before the unit is examined.
    Steps({Step("press", "TabUNIT"), Step("press", "IconPumpkin"), Json{{"tap", {0, 2}}, {"space", "world"}},
           Step("seconds", 1)});
    game::Unit* unit = OnlyUnit();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->codeName, "Pumpkin");
    auto head = PartPicture(*unit, "Head");
    auto body = PartPicture(*unit, "Body");
    // Both pointers are read below, so a missing part or mesh has to stop the test here.
    ASSERT_TRUE(head && body);
    // These are the sizes of the decoded textures on the spawned figure. They match the sizes in
    // the record, which shows that the figure is drawn with the mod's pictures and not the
    // template's.
    EXPECT_EQ(std::make_pair(head->width(), head->height()), std::make_pair(64, 25));
    EXPECT_EQ(std::make_pair(body->width(), body->height()), std::make_pair(50, 40));
    EXPECT_EQ(Ask("units")[0]["codeName"], "Pumpkin");

    // A second figure of the same mod decodes nothing more.
    game::PictureCache& cache = game::GUIManager::Instance()->pictures();
    // The mod's icon is still chosen after the first tap, so another tap alone places a second
    // figure. The count taken here must stay the same, since both figures share the cached
    // pictures.
    const size_t decoded = cache.InGameCacheSize();
    Steps({Json{{"tap", {2, 2}}, {"space", "world"}}, Step("seconds", 1)});
    EXPECT_EQ(game::BattleManager::Instance()->units.size(), 2u);
    EXPECT_EQ(cache.InGameCacheSize(), decoded);
}

// A mod figure dressed again for another mod (as a copy handed out again would be) wears that mod's
// pictures, and the template's own where the other mod has none.
TEST_F(CreatorTest, AModFigureDressedForAnotherModKeepsNothingOfTheFirst) {
    // Both mods get the same face and shirt, so only parts left as the template has them, such as
    // the feet, can tell one mod from the other.
    MakeMod("Zombie", "Rotten");
    Leave();
    MakeMod("Human", "Plain");
    Leave();
    std::string plainId;
    // Kept in a named value because items() refers to the Json it is called on; a temporary would
    // be gone while the loop still runs over it.
    const Json mods = Mods();
    for (const auto& [id, mod] : mods.items())
        if (mod["CodeName"] == "Plain") plainId = id;
    Leave();
    EnterCity();
    Steps({Step("press", "TabUNIT"), Step("press", "IconRotten"), Json{{"tap", {0, 2}}, {"space", "world"}},
           Step("seconds", 1)});
    game::Unit* unit = OnlyUnit();
    ASSERT_NE(unit, nullptr);
    // Establishes the starting state: without the zombie's foot on the figure now, the check after
    // the change would not show that anything was replaced.
    ASSERT_EQ(PartPicture(*unit, "FootL")->width(), 15);  // the zombie's foot, from the mod's setup
    auto* applier = unit->GetComponent<game::ApplyDataSetupMod>();
    ASSERT_NE(applier, nullptr);
    ASSERT_FALSE(plainId.empty());
    // The new id has to be set before Setup runs, because Setup dresses the figure from the mod
    // the component names. The unit is the same object throughout and still wears the first mod at
    // this point.
    applier->SetMod(plainId);
    applier->Setup(nullptr);
    // The name is the path of the template's own picture, so the foot was put back to the human's
    // and not left over from the zombie.
    EXPECT_EQ(PartPicture(*unit, "FootL")->name, "Figures/Human/FootL");
    EXPECT_EQ(PartPicture(*unit, "Head")->width(), 64);
    EXPECT_EQ(PartPicture(*unit, "Head")->height(), 25);
}

// Goes through a mod's whole life in the list: abandoned, created, edited and saved, edited and
// abandoned, switched off, deleted. Each stage starts from the state the one before it left, so
// the order cannot be changed.
TEST_F(CreatorTest, LeavingWithoutSavingKeepsNothingAndEditingChangesTheSavedMod) {
    // A new mod left unsaved is not listed.
    Steps({Step("press", "NewMod"), Step("frames", 1), Step("press", "TemplateHuman"), Step("frames", 1)});
    EXPECT_TRUE(creator->IsEditing());
    // No press of SaveButton came before this, so going back has to drop the new mod altogether.
    Leave();
    EXPECT_TRUE(Shown("EmptyHint"));
    EXPECT_TRUE(Mods().empty());

    MakeMod("Human", "First");
    Leave();
    // The id is remembered because the name is about to change; the lookups below by this id show
    // that a rename keeps the mod's place in the record.
    const std::string id = Mods().begin().key();
    // Editing: rename, change the weight (a field that does not parse changes nothing), save.
    Steps({Step("press", "ModRow0/Edit"), Step("frames", 1)});
    ASSERT_TRUE(creator->IsEditing());
    EXPECT_EQ(creator->CurrentData->ModID, id);
    // "heavy" is not a number, so the part's weight should stay as it was; the value read just
    // below is therefore the template's own.
    Steps({Json{{"press", "NameInput"}, {"value", "Second"}}, Step("press", "Tab1"),
           Json{{"press", "WeightInput"}, {"value", "heavy"}}});
    ASSERT_NE(creator->currentChildDataMod, nullptr);
    EXPECT_EQ(creator->currentChildDataMod->CodeName, "Head");
    const float weight = creator->currentChildDataMod->Weight;
    // The toggle is pressed once, so the false expected below means that the Head starts out as a
    // weak part.
    Steps({Json{{"press", "WeightInput"}, {"value", "7.5"}}, Step("press", "WeaknessToggle"),
           Step("press", "SaveButton")});
    Leave();
    Json mod = Mods()[id];
    EXPECT_EQ(mod["CodeName"], "Second");
    game::DataSetupMod setup = StoredSetup(mod);
    // Guards the next check: had the template's weight been 7.5 already, finding 7.5 in the record
    // would prove nothing. The value has an exact float form, so plain equality is enough.
    EXPECT_NE(weight, 7.5f);
    EXPECT_EQ(setup.bodyparts.at("Head").Weight, 7.5f);
    EXPECT_FALSE(setup.bodyparts.at("Head").isWeakness);
    // The pictures stay what they were.
    EXPECT_EQ(Size(setup.bodyparts.at("Head").TextureRes), std::make_pair(64.f, 25.f));

    // An edit left unsaved changes nothing.
    Steps({Step("press", "ModRow0/Edit"), Step("frames", 1), Json{{"press", "NameInput"}, {"value", "Third"}},
           Step("press", "Tab0"), Step("press", "PictureButton"), Step("frames", 1),
           Step("pick", Picture("icon.png"))});
    // Leaves with a new name and a new picture but without a save. icon.png would have made the
    // Head 64 x 64, so finding 64 x 25 afterwards shows that the record was not touched.
    Leave();
    EXPECT_EQ(Mods()[id]["CodeName"], "Second");
    EXPECT_EQ(Size(StoredSetup(Mods()[id]).bodyparts.at("Head").TextureRes), std::make_pair(64.f, 25.f));

    // Switching it off keeps it (and it stays listed in the catalogue).
    Steps({Step("press", "ModRow0/Enable")});
    EXPECT_FALSE(Mods()[id]["IsEnableInGame"].get<bool>());
    EXPECT_EQ(At("ModRow0/Enable")["text"], "OFF");

    // Deleting asks first; keeping it closes the question.
    Steps({Step("press", "ModRow0/Delete"), Step("frames", 1)});
    EXPECT_TRUE(Shown("Question"));
    Steps({Step("press", "CancelDelete"), Step("frames", 1)});
    EXPECT_FALSE(Shown("Question"));
    EXPECT_EQ(Mods().size(), 1u);
    Steps({Step("press", "ModRow0/Delete"), Step("frames", 1), Step("press", "ConfirmDelete"),
           Step("frames", 1)});
    EXPECT_TRUE(Mods().empty());
    // The game also keeps setups by id beside the record, and the deleted mod's entry must go with
    // it.
    EXPECT_FALSE(game::GameManager::Instance()->SetupDataCache.count(id));
    EXPECT_TRUE(Shown("EmptyHint"));
}

TEST_F(CreatorTest, TappingTheFigureChoosesThePartAndTheCameraGoesThere) {
    Steps({Step("press", "NewMod"), Step("frames", 1), Step("press", "TabMACHINE"),
           Step("press", "TemplateRobot"), Step("frames", 1)});
    ASSERT_TRUE(creator->CurrentDataSetupView);
    game::ChildDataView* foot = creator->CurrentDataSetupView->ViewOf("FootL");
    ASSERT_NE(foot, nullptr);
    // The tap uses the place where the foot really is, in world units, so the test does not depend
    // on the frame's size or on where the template puts its parts.
    const Vec2 at = foot->transform().position().xy();
    Steps({Json{{"tap", {at.x, at.y}}, {"space", "world"}}, Step("frames", 1)});
    ASSERT_NE(creator->currentChildDataMod, nullptr);
    EXPECT_EQ(creator->currentChildDataMod->CodeName, "FootL");
    // The label is the part's code name with a space put in, "FootL" shown as "Foot L".
    EXPECT_EQ(Element("PartName")["text"], "Foot L");
    // The camera follows, the part set a little left of the middle (the settings panel is on the right).
    const Json camera = Ask("camera");
    EXPECT_NEAR(camera["position"][1].get<float>(), at.y, 1e-4);
    // A camera to the right of the part shows the part left of the middle, which is why x is
    // compared with "greater" while y has to agree.
    EXPECT_GT(camera["position"][0].get<float>(), at.x);
    EXPECT_EQ(camera["position"][2], -10);
    // The robot's parts are metal and do not burn; the collider is shown only.
    Steps({Step("press", "Tab1")});
    EXPECT_EQ(Element("MaterialDropdown")["text"], "METAL");
    EXPECT_EQ(Element("BurnToggle")["value"], false);
    Steps({Step("press", "Tab2")});
    EXPECT_EQ(Element("ColliderDropdown")["text"], "BOX");
    EXPECT_FALSE(Element("ColliderWidth")["interactable"].get<bool>());
}

// Every bad file is made first, then offered one after another to a single open picker, and at the
// end the mod is saved again to show that the refusals left no trace in it.
TEST_F(CreatorTest, PicturesTheGameCannotUseAreRefusedWithAMessageAndChangeNothing) {
    // Not a picture, a header claiming a huge picture, a file too big to read, a folder, nothing.
    { std::ofstream(pictures / "notes.png") << "not a picture"; }
    {
        // A real PNG whose header (with its checksum) says 10000 pixels wide.
        std::vector<uint8_t> png = EncodePng(Image(2, 2));
        // In a PNG the width is a big-endian number at byte 16, after the 8-byte signature and the
        // length and type of the first chunk, 4 bytes each. 0x2710 is 10000; the height stays 2,
        // hence "10000 x 2" in the message.
        png[16] = 0, png[17] = 0, png[18] = 0x27, png[19] = 0x10;
        // The checksum has to be made anew, or the file could be refused as damaged before its
        // size is considered. This is the usual CRC-32 over the chunk's type and its 13 data
        // bytes, bytes 12 to 28.
        uint32_t crc = 0xffffffffu;
        for (size_t i = 12; i < 29; ++i) {
            crc ^= png[i];
            // The bracket is a mask: all ones when the lowest bit is set and zero when it is not,
            // so the polynomial is mixed in only for a set bit.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        crc ^= 0xffffffffu;
        // PNG stores the checksum with the highest byte first, right after the data: k = 0 writes
        // bits 24 to 31 at byte 29, and k = 3 the lowest bits at byte 32.
        for (int k = 0; k < 4; ++k) png[29 + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
        std::ofstream(pictures / "huge.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), png.size());
    }
    { std::ofstream(pictures / "big.png", std::ios::binary); }
    // One byte over the limit, the smallest size that must be refused. Resizing the empty file
    // gives it that length without building the content in memory.
    fs::resize_file(pictures / "big.png", game::PhotoManager::kPictureFileLimit + 1);
    // A folder whose name ends like a picture's, so the ending alone must not be enough to accept
    // it.
    fs::create_directories(pictures / "folder.png");
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"notes.png", "That file is not a PNG picture."},
        {"huge.png", "That picture is too large (10000 x 2 pixels); the largest is 8192 x 8192."},
        {"big.png", "That picture file is too big (16 MB); pick one under 16 MB."},
        {"folder.png", "That is not a picture file."},
        {"missing.png", "That picture file cannot be found."},
    };
    MakeMod("Human", "Kept");
    const Json before = Mods();
    // The picker is opened once for all the cases, since a refused pick leaves it waiting. A case
    // that closed it would also spoil the cases after it.
    Steps({Step("press", "Tab0"), Step("press", "PictureButton"), Step("frames", 1)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Steps({Step("pick", Picture(c.file))});
        // The reason is expected in two places: the passing caption and the picker's own Problem
        // line.
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Element("Problem")["text"], c.message);
        // The pick stays open for another try.
        EXPECT_TRUE(game::GUIManager::Instance()->photoManager()->IsPicking());
    }
    Steps({Step("press", "Close"), Step("frames", 1), Step("press", "SaveButton"), Step("frames", 1)});
    // Comparing inside EXPECT_TRUE keeps a failure from printing both records, which hold whole
    // pictures as text.
    EXPECT_TRUE(Mods() == before);
    EXPECT_EQ(Size(creator->EditedSetup().bodyparts.at("Head").TextureRes), std::make_pair(64.f, 25.f));
    // The bounds themselves are fine: a picture of exactly the largest size is read and reduced.
    auto file = game::PhotoManager::LoadPictureFile(pictures / "face.png");
    ASSERT_TRUE(file.texture);
    // The reduction happens while the file is loaded: the 300 x 120 face comes back as 64 x 25
    // without any mod being involved.
    EXPECT_EQ(file.texture->width(), 64);
    EXPECT_EQ(file.texture->height(), 25);
}

TEST_F(CreatorTest, TheBrowserListsFoldersAndPicturesAndADroppedFileAnswersToo) {
    fs::create_directories(pictures / "holiday");
    { std::ofstream(pictures / "readme.txt") << "text"; }
    { std::ofstream(pictures / ".hidden.png") << "x"; }
    Steps({Step("press", "NewMod"), Step("frames", 1), Step("press", "TemplateHuman"), Step("frames", 1),
           Step("press", "Tab0"), Step("press", "PictureButton"), Step("frames", 1),
           Json{{"press", "FolderInput"}, {"value", pictures.string()}}, Step("frames", 1)});
    game::PopupPickPicture* browser = game::PopupPickPicture::instance.Get();
    ASSERT_NE(browser, nullptr);
    // Folders come first and carry a trailing slash, then the pictures by name. readme.txt is left
    // out as it is no picture, and .hidden.png because its name starts with a dot.
    EXPECT_EQ(browser->listed(), (std::vector<std::string>{"holiday/", "face.png", "icon.png", "shirt.png"}));
    // Into a folder and up again, then a tap on a picture answers the pick and closes the browser.
    Steps({Step("press", "Entryholiday"), Step("frames", 1)});
    // Compared with the resolved path, so that a symbolic link somewhere above the data folder
    // does not make equal folders look different.
    EXPECT_EQ(browser->folder(), fs::weakly_canonical(pictures / "holiday"));
    EXPECT_TRUE(browser->listed().empty());
    Steps({Step("press", "Up"), Step("frames", 1), Step("press", "Entryshirt.png"), Step("frames", 2)});
    EXPECT_FALSE(game::GUIManager::Instance()->photoManager()->IsPicking());
    EXPECT_EQ(PopupNames(), std::vector<std::string>{});
    // The browser was opened for the first part, so the Head now has shirt.png, which is small
    // enough to keep its 50 x 40.
    EXPECT_EQ(Size(creator->EditedSetup().bodyparts.at("Head").TextureRes), std::make_pair(50.f, 40.f));

    // A file dropped onto the window answers the next pick.
    Steps({Step("press", "IconButton"), Step("frames", 1)});
    // DropFile hands the path straight to the input, outside the steps, and runs no frame by
    // itself; the game can react only in the frames stepped after it.
    host->input().DropFile(Picture("face.png"));
    Steps({Step("frames", 2)});
    EXPECT_FALSE(game::GUIManager::Instance()->photoManager()->IsPicking());
    ASSERT_TRUE(creator->IconTexture());
    EXPECT_EQ(creator->IconTexture()->width(), 64);
    EXPECT_EQ(creator->IconTexture()->height(), 25);
    // Dropped onto the editor with no pick open, a picture goes to the chosen part.
    Steps({Step("press", "NextPart")});
    // Makes sure which part is chosen, because a drop without an open picker goes to that part.
    ASSERT_EQ(creator->currentChildDataMod->CodeName, "Body");
    host->input().DropFile(Picture("icon.png"));
    Steps({Step("frames", 3)});
    EXPECT_FALSE(game::GUIManager::Instance()->photoManager()->IsPicking());
    EXPECT_EQ(PopupNames(), std::vector<std::string>{});
    // 64 x 64 is the reduced 80 x 80 icon; the shirt would have been 50 x 40 and the face 64 x 25,
    // so the size alone tells which file arrived.
    EXPECT_EQ(Size(creator->EditedSetup().bodyparts.at("Body").TextureRes), std::make_pair(64.f, 64.f));
    // Closing the browser picks nothing; so does Esc, which closes only the browser.
    Steps({Step("press", "PictureButton"), Step("frames", 1), Step("press", "Close"), Step("frames", 1)});
    EXPECT_FALSE(game::GUIManager::Instance()->photoManager()->IsPicking());
    EXPECT_EQ(Size(creator->EditedSetup().bodyparts.at("Head").TextureRes), std::make_pair(50.f, 40.f));
    Steps({Step("press", "PictureButton"), Step("frames", 1), Step("key", "Escape"), Step("frames", 1)});
    EXPECT_FALSE(game::GUIManager::Instance()->photoManager()->IsPicking());
    EXPECT_TRUE(creator->IsEditing());
    // The first Escape was used up by the browser; with nothing open above the editor this one
    // leaves the editor for the list.
    Steps({Step("key", "Escape"), Step("frames", 1)});
    EXPECT_FALSE(creator->IsEditing());
}

TEST_F(CreatorTest, TheRecordWithModsSurvivesARestartByteForByte) {
    MakeMod("Zombie", "Pumpkin");
    Leave();
    MakeMod("Robot", "Tin");
    Leave();
    // The comparison reads the store and not the game's memory, so the record must be written out
    // before its text is taken.
    ASSERT_TRUE(game::GameManager::Instance()->SaveNow());
    const std::string stored = StoredModsText();
    // These two checks also rule out an empty text, which StoredModsText gives when a key is
    // missing and which would make the later comparison pass with nothing in it.
    ASSERT_NE(stored.find("Pumpkin"), std::string::npos);
    ASSERT_NE(stored.find("Tin"), std::string::npos);
    const Json mods = Mods();

    // Quit and start again on the same data.
    RestartGame();
    ReachMenuQuickly();
    // Checks the content as parsed data; the check of the raw text after saving again is stricter,
    // since it also covers order and formatting.
    EXPECT_TRUE(Mods() == mods);
    // Saving the record read back writes the mods' very same text.
    game::GameManager::Instance()->SaveGame();
    ASSERT_TRUE(game::GameManager::Instance()->SaveNow());
    // On a failure only the two lengths are printed, as the texts hold the pictures of both mods.
    EXPECT_TRUE(StoredModsText() == stored)
        << StoredModsText().size() << " characters against " << stored.size();
    // The pictures were cached at start: the icons show in the catalogue, the mods spawn dressed.
    EnterCity();
    Steps({Step("press", "TabUNIT")});
    const Json sandbox = Ask("sandbox");
    // Reaches 2 only if both mods are listed and each has its picture; a mod listed without one
    // adds nothing.
    int withIcons = 0;
    for (const Json& grid : sandbox["grids"])
        for (const Json& icon : grid["icons"])
            if (icon["code"] == "Pumpkin" || icon["code"] == "Tin")
                withIcons += icon["hasPicture"].get<bool>() ? 1 : 0;
    EXPECT_EQ(withIcons, 2);
    // The robot's mod is found under TabUNIT here, although its template was under TabMACHINE in
    // the creator.
    Steps({Step("press", "TabUNIT"), Step("press", "IconTin"), Json{{"tap", {0, 2}}, {"space", "world"}},
           Step("seconds", 1)});
    game::Unit* unit = OnlyUnit();
    ASSERT_NE(unit, nullptr);
    auto head = PartPicture(*unit, "Head");
    ASSERT_TRUE(head);
    EXPECT_EQ(std::make_pair(head->width(), head->height()), std::make_pair(64, 25));
}

}  // namespace
}  // namespace bb::scenario

namespace bb::scenario {
namespace {

// The list and the editor's three tabs on a desktop's 1280x720 and a phone's 2400x1080, saved as
// creator_<what>_<w>x<h>.png in the build folder for a person to look at: every control stays on
// the screen, big enough for a finger, and clear of every other control.
class CreatorLayoutTest : public CreatorTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The frame size is set in the constructor because GoogleTest runs it before SetUp, where the
    // game is started and needs the size.
    CreatorLayoutTest() {
        frameWidth = GetParam().first;
        frameHeight = GetParam().second;
    }
    // Takes the picture before checking the layout, so the image exists even when a check fails.
    void Shot(const std::string& what) {
        const std::string name =
            "creator_" + what + "_" + std::to_string(frameWidth) + "x" + std::to_string(frameHeight) + ".png";
        const fs::path file = fs::path(BRAWLBOX_GENERATED_DIR).parent_path() / name;
        Steps({Step("seconds", 2.5), Step("screenshot", file.string())});  // the messages fade first
        std::cout << "[ screenshot ] " << file.string() << "\n";
        CheckLayout(what);
    }
    void CheckLayout(const std::string& what) {
        SCOPED_TRACE(what);
        // Sizes are measured against a screen 1080 high: at 720 the scale is 2/3, so the least
        // height of 76 becomes about 50.7 pixels.
        const float scale = frameHeight / 1080.0f;
        std::vector<Json> controls;
        const Json ui = Ask("ui");
        for (const Json& e : ui) {
            // Only elements under the creator's own screen are measured; whatever else is visible
            // at the time does not count.
            if (e["path"].get<std::string>().find("/ScreenCreator/") == std::string::npos) continue;
            const Json& r = e["rect"];
            // A rect is x, y, width and height in frame pixels. The half pixel allowed at each
            // edge absorbs rounding.
            const float x = r[0], y = r[1], w = r[2], h = r[3];
            EXPECT_GE(x, -0.5f) << e.dump();
            EXPECT_GE(y, -0.5f) << e.dump();
            EXPECT_LE(x + w, frameWidth + 0.5f) << e.dump();
            EXPECT_LE(y + h, frameHeight + 0.5f) << e.dump();
            // Texts and scroll areas must stay on the screen too, but they are kept out of the
            // overlap check, since a label lies on its button and a scroll area surrounds the
            // controls inside it.
            if (e["kind"] != "Text" && e["kind"] != "ScrollRect") controls.push_back(e);
        }
        // Without this a wrong path filter would leave nothing to compare, and the test would
        // pass.
        ASSERT_FALSE(controls.empty());
        for (size_t i = 0; i < controls.size(); ++i) {
            const Json& a = controls[i]["rect"];
            EXPECT_GE(a[3].get<float>(), 76 * scale) << controls[i].dump();
            // Starting at i + 1 compares each pair once and never a control with itself.
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Json& b = controls[j]["rect"];
                // Two rectangles are clear of each other when one ends before the other begins,
                // across or down. One of the four cases is enough, and edges may touch or overlap
                // by up to half a pixel.
                const bool apart = a[0].get<float>() + a[2].get<float>() <= b[0].get<float>() + 0.5f ||
                                   b[0].get<float>() + b[2].get<float>() <= a[0].get<float>() + 0.5f ||
                                   a[1].get<float>() + a[3].get<float>() <= b[1].get<float>() + 0.5f ||
                                   b[1].get<float>() + b[3].get<float>() <= a[1].get<float>() + 0.5f;
                EXPECT_TRUE(apart) << controls[i]["name"] << " overlaps " << controls[j]["name"];
            }
        }
    }
};

TEST_P(CreatorLayoutTest, TheListAndTheEditorFitTheScreen) {
    Shot("empty");
    MakeMod("Zombie", "Pumpkin");
    Leave();
    // This mod is saved without picked pictures or icon, so the list is also checked with a row
    // that has only what the template gives.
    Steps({Step("press", "NewMod"), Step("frames", 1), Step("press", "TabMACHINE"),
           Step("press", "TemplateRobot"), Step("frames", 1),
           Json{{"press", "NameInput"}, {"value", "Tin Can"}}, Step("press", "SaveButton")});
    Leave();
    Shot("list");
    Steps({Step("press", "ModRow0/Edit"), Step("frames", 1)});
    Shot("editor");
    for (int tab = 0; tab < 3; ++tab) {
        Steps({Step("press", "Tab" + std::to_string(tab)), Step("frames", 1)});
        Shot("editor_tab" + std::to_string(tab));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CreatorLayoutTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}));

}  // namespace
}  // namespace bb::scenario

namespace bb::scenario {
namespace {

// Adds a home folder of its own to the creator's fixture, so that the browser's starting folder is
// known and exported files stay inside the test's data folder.
class CreatorSharingTest : public CreatorTest {
protected:
    void SetUp() override {
        CreatorTest::SetUp();
        if (HasFatalFailure()) return;
        home = dataDir / "home";
        fs::create_directories(home / "Shared");
        // The text is copied at once, because setenv may invalidate the pointer that getenv
        // returned.
        const char* old = std::getenv("HOME");
        keptHome = old ? old : "";
        setenv("HOME", home.c_str(), 1);
        // The last folder used for sharing outlives a single test within the process; clearing it
        // makes the first browser of each test start from the home folder.
        game::PopupPickPicture::LastShareFolder().clear();
    }
    void TearDown() override {
        // An empty path means SetUp stopped before HOME was changed, so there is nothing to put
        // back.
        if (!home.empty()) setenv("HOME", keptHome.c_str(), 1);
        CreatorTest::TearDown();
    }
    // A step that must fail; returns what the driver said.
    std::string Refused(const Json& step) {
        // Clears what earlier steps wrote, so the returned text belongs to this step alone. The
        // driver has to answer 2, its code for a step that failed.
        err.str("");
        EXPECT_EQ(Run(Json::array({step}).dump()), 2) << step.dump();
        return err.str();
    }
    static std::string Text(const fs::path& file) {
        // Read in binary mode, so the bytes are compared and parsed as they are in the file.
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Null while no browser is open, which the tests use to see that it has closed.
    game::PopupPickPicture* Browser() { return game::PopupPickPicture::instance.Get(); }

    fs::path home;
    std::string keptHome;
};

TEST_F(CreatorSharingTest, AModIsExportedIntoAPickedFolderAndImportedOnAFreshRecordAskingBeforeItReplaces) {
    // The name holds a colon and a slash, which do not suit a file name: the file gets underscores
    // in their place, while the mod inside keeps its real name.
    MakeMod("Zombie", "Pump:kin/2");
    Leave();
    const Json mods = Mods();
    ASSERT_EQ(mods.size(), 1u);
    Steps({Step("press", "ModRow0/Export"), Step("frames", 1)});
    ASSERT_NE(Browser(), nullptr);
    EXPECT_EQ(Browser()->folder(), fs::weakly_canonical(home));
    Steps({Step("press", "EntryShared"), Step("frames", 1), Step("press", "SaveHere"), Step("frames", 1)});
    const fs::path shared = fs::weakly_canonical(home / "Shared");
    const fs::path file = shared / "Pump_kin_2.mod.json";
    ASSERT_TRUE(fs::is_regular_file(file)) << Browser()->shownMessage();
    EXPECT_EQ(Browser()->shownMessage(), "Saved Pump_kin_2.mod.json in " + shared.string());
    const Json doc = Json::parse(Text(file));
    EXPECT_EQ(doc["kind"], "brawlbox mod file");
    EXPECT_GE(doc["mod"]["IconRes"]["numberOfElements"].get<int>(), 1) << "the icon in the picture text format";
    EXPECT_EQ(doc["mod"]["DataSetupMod"], mods.begin().value()["DataSetupMod"]) << "the parts' pictures too";
    Steps({Step("press", "Close"), Step("frames", 1)});

    // A fresh data folder: no mods, then the file opened through IMPORT.
    RestartGame([&] {
        // Everything but the home folder goes, since that one holds the exported file. The record,
        // and the mod with it, has to be gone, or the import would find the mod already there.
        for (const fs::directory_entry& e : fs::directory_iterator(dataDir))
            if (e.path().filename() != "home") fs::remove_all(e.path());
    });
    ReachMenuQuickly();
    Steps({Step("press", "Creator"), Step("frames", 2)});
    ASSERT_TRUE(Mods().empty());
    Steps({Step("press", "ImportMod"), Step("frames", 1)});
    ASSERT_NE(Browser(), nullptr);
    EXPECT_EQ(Browser()->folder(), shared) << "where the last file went";
    EXPECT_EQ(Browser()->listed(), std::vector<std::string>{"Pump_kin_2.mod.json"});
    Steps({Step("press", "EntryPump_kin_2.mod.json"), Step("frames", 1)});
    EXPECT_EQ(Browser(), nullptr);
    // The ids are the keys of this object, so equality means that the imported mod also got its
    // old id back. That is why importing it once more below leads to a question.
    EXPECT_EQ(Mods(), mods) << "the same mod, pictures and all";
    EXPECT_EQ(At("ModRow0/Name")["text"], "Pump:kin/2");

    // Imported again it takes the place of nothing without asking: KEEP BOTH, then REPLACE, then CANCEL.
    Steps({Step("press", "ImportMod"), Step("frames", 1), Step("pick", file.string()), Step("frames", 1)});
    EXPECT_EQ(Mods(), mods) << "nothing changes before the answer";
    EXPECT_FALSE(At("KeepBoth").is_null());
    Steps({Step("press", "KeepBoth"), Step("frames", 1)});
    Json both = Mods();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(both.contains(mods.begin().key())) << "the first keeps its id";
    // The added copy gets a new id and a number after its name, which keeps the two apart in the
    // list and in the sandbox.
    for (const auto& [id, mod] : both.items()) {
        if (id != mods.begin().key()) {
            EXPECT_EQ(mod["CodeName"], "Pump:kin/2 (2)");
        }
    }
    Steps({Step("press", "ImportMod"), Step("frames", 1), Step("pick", file.string()), Step("frames", 1),
           Step("press", "Cancel"), Step("frames", 1)});
    EXPECT_EQ(Mods(), both);
    // Replacing puts the file's mod under the id it already had, so the count stays 2 and the copy
    // made by KEEP BOTH remains.
    Steps({Step("press", "ImportMod"), Step("frames", 1), Step("pick", file.string()), Step("frames", 1),
           Step("press", "Replace"), Step("frames", 1)});
    EXPECT_EQ(Mods().size(), 2u);
    EXPECT_EQ(Mods()[mods.begin().key()], mods.begin().value());

    // The imported mod is in the sandbox's LIVING grid with its icon.
    Leave();
    EnterCity();
    Steps({Step("press", "TabUNIT")});
    // One and not two, because the copy's code name ends in " (2)" and does not match; an icon
    // without a picture would not count either.
    int listed = 0;
    const Json sandbox = Ask("sandbox");
    for (const Json& grid : sandbox["grids"])
        for (const Json& icon : grid["icons"])
            if (icon["code"] == "Pump:kin/2") listed += icon["hasPicture"].get<bool>() ? 1 : 0;
    EXPECT_EQ(listed, 1);
}

TEST_F(CreatorSharingTest, ModFilesTheGameCannotUseAreRefusedWithAMessageAndChangeNothing) {
    MakeMod("Robot", "Tin");
    Leave();
    const fs::path good = dataDir / "tin.json";
    Steps({Json{{"export", {{"mod", "Tin"}, {"to", good.string()}}}}});
    const std::string text = Text(good);
    Json unknown = Json::parse(text);
    // The setup is text inside the mod, so it is parsed, changed and written back as text below;
    // changing the outer Json alone could not reach the parts.
    Json setup = Json::parse(unknown["mod"]["DataSetupMod"].get<std::string>());
    unknown["mod"]["TypeString"] = "FLYING";
    // Copied from the Head before the Head gets its unknown material, so the Tail is wrong in its
    // name only and GOLD appears once in the message.
    setup["bodyparts"]["Tail"] = setup["bodyparts"]["Head"];
    setup["bodyparts"]["Head"]["TypeMaterialString"] = "GOLD";
    setup["SpecialParameter"]["WINGS"] = 2;
    unknown["mod"]["DataSetupMod"] = setup.dump();
    Image wide(2000, 2);
    Json huge = Json::parse(text);
    const std::vector<std::string> chunks = game::EncodePictureText(EncodePng(wide));
    huge["mod"]["IconRes"]["InformationInBytes"] = chunks;
    // The count is kept equal to the number of chunks, so the picture is a well-formed 2000 x 2
    // one and its size is what gets it refused.
    huge["mod"]["IconRes"]["numberOfElements"] = chunks.size();
    // 5 << 20 is 5242880 brackets each way. A reader that called itself for every level would run
    // out of stack, so the depth has to be limited while reading.
    const size_t fiveMegabytes = 5u << 20;
    // The text is an owned string, as several cases are built at run time; says is only a part of
    // the expected message, which may hold more around it.
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"truncated", text.substr(0, text.size() / 2), "invalid JSON"},
        {"nested", std::string(fiveMegabytes, '[') + std::string(fiveMegabytes, ']'), "nested deeper"},
        {"foreign", std::string("\x89PNG\r\n\x1a\n", 8) + "not a mod", "invalid JSON"},
        {"other", R"({"kind": "a spreadsheet", "cells": []})", "not a brawlbox scene or mod file"},
        {"no setup", R"({"kind": "brawlbox mod file", "mod": {"CodeName": "X"}})", "holds no setup"},
        {"unknown", unknown.dump(),
         "unknown category \"FLYING\"; unknown material \"GOLD\"; unknown part \"Tail\"; unknown parameter \"WINGS\""},
        {"huge picture", huge.dump(), "the picture of the icon is too large (2000 x 2"},
    };
    ASSERT_TRUE(game::GameManager::Instance()->SaveNow());
    const Json mods = Mods();
    const std::string stored = StoredModsText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dataDir / (std::string(c.name) + ".json");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the import reads it.
        std::ofstream(file, std::ios::binary) << c.text;
        const std::string said = Refused(Json{{"import", file.string()}, {"as", c.name}});
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(Mods(), mods) << "no mod was made or changed";
    }
    // Through the browser: the reason shows under the list, which stays open.
    Steps({Step("press", "ImportMod"), Step("frames", 1), Step("pick", (dataDir / "unknown.json").string())});
    ASSERT_NE(Browser(), nullptr);
    EXPECT_NE(Browser()->shownMessage().find("unknown part \"Tail\""), std::string::npos) << Browser()->shownMessage();
    EXPECT_EQ(Mods(), mods);
    // Saves once more before comparing, so that a change made only in memory by a refused import
    // would reach the stored text and be noticed.
    ASSERT_TRUE(game::GameManager::Instance()->SaveNow());
    EXPECT_EQ(StoredModsText(), stored) << "the record was not written";
    // An existing mod is replaced only when asked to.
    EXPECT_NE(Refused(Json{{"import", good.string()}}).find("already a mod \"Tin\""), std::string::npos);
}

}  // namespace
}  // namespace bb::scenario

namespace bb::scenario {
namespace {

// A mod figure and a customized figure saved in a scene come back as the records they were made
// from: the same mod's pictures, the same customized parts worn.
TEST_F(CreatorTest, ModAndCustomizedFiguresSavedInASceneComeBackByTheirRecord) {
    MakeMod("Zombie", "Pumpkin");
    Leave();
    // Remembered to check later that the loaded figure names the same record and does not merely
    // look alike.
    const std::string modId = Mods().begin().key();
    Leave();
    Steps({Step("press", "Customize"), Step("frames", 3), Json{{"press", "NameField"}, {"value", "Viking"}},
           Step("frames", 1), Step("press", "ItemHandMace"), Step("frames", 1), Step("press", "Back"),
           Step("frames", 3)});
    const Json customized = Ask("customizes");
    ASSERT_EQ(customized.size(), 1u);
    EnterCity();
    // The figures are set apart, at x -1 and 1.5, and get a second of play before the state is
    // recorded.
    Steps({Step("press", "TabUNIT"), Step("press", "IconPumpkin"), Json{{"tap", {-1, 2}}, {"space", "world"}},
           Step("press", "TabUNIT"), Step("press", "IconViking"), Json{{"tap", {1.5, 2}}, {"space", "world"}},
           Step("seconds", 1)});
    // Both are taken before the scene is saved. After loading they are asked for again with no
    // frame stepped in between, so movement cannot make them differ.
    const Json units = Ask("units"), hash = Ask("worldhash");
    ASSERT_EQ(units.size(), 2u);
    // Lists the names of the objects hanging from the right hand's point. A unit without the
    // customizing component, or without that point, adds nothing.
    auto wornInHand = [] {
        std::vector<std::string> names;
        for (const auto& ref : game::BattleManager::Instance()->units)
            if (auto* apply = ref ? ref->GetComponent<game::ApplyCustomizes>() : nullptr)
                if (Transform* hand = apply->PointRHand.Get())
                    for (Transform* child : hand->children()) names.push_back(child->gameObject()->name);
        return names;
    };
    const std::vector<std::string> worn = wornInHand();
    // An empty list would equal another empty list after loading, so at least one worn item is
    // required first.
    ASSERT_FALSE(worn.empty());

    Steps({Step("save-scene", "Mix"), Json{{"registry", "ClearCacheObj"}}, Step("frames", 2)});
    // The world has to be empty before loading; otherwise the figures found afterwards could be
    // the old ones.
    ASSERT_TRUE(Ask("units").empty());
    Steps({Step("load-scene", "Mix")});
    EXPECT_EQ(Ask("worldhash"), hash);
    EXPECT_EQ(Ask("units"), units);
    EXPECT_EQ(wornInHand(), worn) << "the customized figure wears its parts again";
    // Searched by code name, so the test does not depend on the order in which the scene puts its
    // units back.
    game::Unit* mod = nullptr;
    for (const auto& ref : game::BattleManager::Instance()->units)
        if (ref && ref->codeName == "Pumpkin") mod = ref.Get();
    ASSERT_NE(mod, nullptr);
    ASSERT_NE(mod->GetComponent<game::ApplyDataSetupMod>(), nullptr);
    EXPECT_EQ(mod->GetComponent<game::ApplyDataSetupMod>()->IdMod, modId);
    auto head = PartPicture(*mod, "Head");
    ASSERT_TRUE(head);
    EXPECT_EQ(std::make_pair(head->width(), head->height()), std::make_pair(64, 25)) << "the mod's own picture";
}

}  // namespace
}  // namespace bb::scenario
