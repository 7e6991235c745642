// Saved scenes from the player's side: the shipped start-up, a busy sandbox world saved into a slot
// and loaded back, the slots listed, renamed and deleted, damaged files left alone.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/Png.h"
#include "game/creator/PopupPickPicture.h"
#include "game/resources/PictureText.h"
#include "game/scenes/WorldSnapshot.h"
#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

namespace fs = std::filesystem;

// Each test drives the game with JSON script steps, asks it about the world and compares that with
// the files in the Scenes folder. A slot is a .scene.json file with a .png thumbnail beside it, so
// the tests can read, damage or remove either one directly.
class SavedScenesTest : public SandboxScenario {
protected:
    // A pair in double braces becomes one step object and the outermost braces make the array of
    // steps, so even a single step needs all three levels. A step that fails makes RunOk fail the
    // test.
    void Steps(const Json& steps) { RunOk(steps.dump()); }
    Json Hash() { return Ask("worldhash"); }
    fs::path Folder() { return dataDir / "Scenes"; }
    // Read in binary so that two saves can be compared byte for byte. A file that cannot be opened
    // gives an empty string, which World then cannot parse.
    std::string FileText(const std::string& file) {
        std::ifstream in(Folder() / file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Only the world part: the document around it also carries the slot's name, so two slots
    // holding the same world differ as whole files.
    Json World(const std::string& file) { return Json::parse(FileText(file))["world"]; }
    // A step that must fail; returns what the driver said.
    std::string Refused(const Json& step) {
        // Clearing the stream first makes the returned text belong to this step alone. Json::array
        // wraps the single step for certain, where plain braces could be taken as a copy of it. A
        // wrong exit code is recorded as a failure, but the text still comes back for the caller's
        // own check.
        err.str("");
        EXPECT_EQ(Run(Json::array({step}).dump()), 2) << step.dump();
        return err.str();
    }

    // A group of two beams snapped together in builder mode, two figures mid-fight (one with a
    // sword), a rope between two crates, a car with a driver, a wounded burning figure and a
    // frozen one.
    void BuildBusyBattle() {
        // The beams go down 1.3 apart in x and 0.3 in y, close but not aligned. The drag that
        // starts and ends at the same point takes hold of the second beam and lets it go without
        // carrying it anywhere.
        Steps({{{"press", "ZoomButton"}}, {{"frames", 1}}, {{"press", "BuilderButton"}}, {{"frames", 2}},
               {{"press", "IconBeamShort"}}, {{"tap", {-5.5, 5}}, {"space", "world"}}, {{"frames", 1}},
               {{"press", "IconBeamShort"}}, {{"tap", {-4.2, 5.3}}, {"space", "world"}}, {{"frames", 1}},
               {{"drag", {{"from", {-4.2, 5.3}}, {"to", {-4.2, 5.3}}, {"seconds", 0.05}, {"space", "world"}}}},
               {{"seconds", 0.6}},
               {{"press", "BuilderExit"}}, {{"frames", 2}}});
        // The order of the spawns matters, because the steps further down name figures by index: 0
        // is the human at -3, 1 the zombie, 2 the human at 8 and 3 the one at 9.5. The sword lies
        // within reach of figure 0, and the crates at -0.5 and 2.5 are the two ends for the rope.
        Steps({{{"spawn", {{"template", "Car"}, {"at", {5, 1.5}}, {"type", "DRIVING"}}}},
               {{"spawn", {{"template", "WoodenBox"}, {"at", {-0.5, 0.6}}}}},
               {{"spawn", {{"template", "WoodenBox"}, {"at", {2.5, 0.6}}}}},
               {{"spawn", {{"template", "Human"}, {"at", {-3, 1.2}}}}},
               {{"spawn", {{"template", "Zombie"}, {"at", {-1.8, 1.2}}, {"left", true}}}},
               {{"spawn", {{"template", "Human"}, {"at", {8, 1.2}}}}},
               {{"spawn", {{"template", "Human"}, {"at", {9.5, 1.2}}}}},
               {{"spawn", {{"template", "Sword"}, {"at", {-3.3, 1.0}}}}},
               {{"seconds", 1.5}}});
        // Asked only after the car has had 1.5 seconds to settle, since the driver is dropped onto
        // the place where the seat is then, not where the car was spawned.
        const Json seat = Ask("vehicles")[0]["seats"][0];
        // The driver comes last and so becomes figure 4, leaving indices 0 to 3 as they were. The
        // rope is drawn from crate to crate before the fight is switched on. Figures 0 and 1 get
        // different teams so that they attack each other, 2 takes the wound and the fire, and 3 is
        // frozen by its head.
        Steps({{{"spawn", {{"template", "Human"}, {"at", {seat[0], 3}}}}},
               {{"seconds", 2.5}},
               {{"select", {{"code", "Rope"}, {"type", "ROPE"}}}},
               {{"drag", {{"from", {-0.5, 0.52}}, {"to", {2.5, 0.52}}, {"seconds", 0.3}, {"space", "world"}}}},
               {{"behave", {{"unit", 0}, {"team", 1}, {"autoAttack", true}, {"pickUp", true}}}},
               {{"behave", {{"unit", 1}, {"team", 2}, {"autoAttack", true}}}},
               {{"hit", {{"unit", 2}, {"part", "Head"}, {"offset", {0, 0}}, {"dmg", 6}, {"hole", 2}}}},
               {{"burn", {{"unit", 2}, {"part", "BodyUp"}, {"dmg", 0.2}, {"rate", 0.1}}}},
               {{"behave", {{"unit", 3}, {"freeze", "Head"}}}},
               {{"seconds", 1.5}}});
    }
};

// Notes what the world looks like, saves and loads it, and asks the same questions again. A second
// save of the loaded world then shows that nothing was lost or altered on the way through the
// file.
TEST_F(SavedScenesTest, ABusyBattleLoadsAsItWasSavedAndSavesToTheSameFile) {
    BuildBusyBattle();
    const Json ropes = Ask("ropes"), car = Ask("vehicles")[0], items = Ask("items"), blocks = Ask("blocks");
    // The scene comes out of running physics, so the test first makes sure that the group, the
    // rope, the driver, the held sword and the damage really came about. Without them the
    // comparisons after the load could hold while proving nothing.
    ASSERT_EQ(Ask("groups").size(), 1u) << "the beams hold together as one group";
    ASSERT_EQ(Ask("groups")[0]["blocks"].size(), 2u);
    ASSERT_EQ(ropes.size(), 1u);
    ASSERT_GT(ropes[0]["joints"].get<int>(), 5) << ropes.dump();
    ASSERT_EQ(car["seated"].size(), 1u) << "the car has its driver";
    ASSERT_TRUE(items[0]["held"]) << "the sword is in a hand";
    const Json before = Hash();
    ASSERT_GT(before["meshes"].get<int>(), 0) << "there is damage to keep";

    // No frames are asked for between the hash, the save, the load and the next hash. A step that
    // lets time pass here would move the world away from the noted state.
    Steps({{{"save-scene", "Battle"}}, {{"load-scene", "Battle"}}});
    EXPECT_EQ(Hash(), before) << "poses, velocities, hit points and damage pixels are the saved ones";
    EXPECT_EQ(Ask("ropes"), ropes) << "the rope hangs between the same crates by as many live joints";
    EXPECT_EQ(Ask("vehicles")[0]["seated"], car["seated"]) << "the same driver sits in the car";
    EXPECT_EQ(Ask("items")[0]["user"], items[0]["user"]) << "the same figure holds the sword";
    // Four figures from the first spawns and the driver make 5. A load that added to the world
    // instead of replacing it would give 10.
    EXPECT_EQ(Ask("registry")["units"], 5);
    const Json groups = Ask("groups");
    ASSERT_EQ(groups.size(), 1u) << groups.dump();
    EXPECT_EQ(groups[0]["blocks"].size(), 2u) << "the group is linked again";
    ASSERT_EQ(Ask("blocks").size(), 2u);
    // The blocks are compared with the group id asked for after the load, not with the one from
    // before, so what is checked is that the links agree with each other.
    for (const Json& b : Ask("blocks")) EXPECT_EQ(b["group"], groups[0]["id"]) << b.dump();
    EXPECT_EQ(Ask("blocks")[1]["joint"], blocks[1]["joint"]) << "the snapped beam's joint holds again";

    const std::string first = FileText("Battle.scene.json");
    // The text is kept before the slot is written again, as the second save replaces the file. For
    // both texts to match, the file must hold nothing that changes from save to save, such as a
    // time stamp.
    Steps({{{"save-scene", "Battle"}}, {{"save-scene", "Copy"}}});
    EXPECT_EQ(FileText("Battle.scene.json"), first) << "saved, loaded and saved again: the same file";
    EXPECT_EQ(World("Copy.scene.json"), World("Battle.scene.json"));

    // The loaded world goes on: the fire burns on, the rope holds, the fight goes on.
    Steps({{{"seconds", 2}}});
    // A world that was restored but stood still would pass every comparison so far. After two more
    // seconds the hash has to differ, while the rope's joints and the driver have to stay.
    EXPECT_NE(Hash()["hash"], before["hash"]);
    EXPECT_EQ(Ask("ropes")[0]["joints"], ropes[0]["joints"]);
    EXPECT_EQ(Ask("vehicles")[0]["seated"], car["seated"]);
}

TEST_F(SavedScenesTest, SlotsAreListedNewestFirstRenamedAndDeleted) {
    Steps({{{"spawn", {{"template", "Human"}, {"at", {0, 1.2}}}}},
           {{"seconds", 1}},
           {{"save-scene", "one"}}});
    // File times have a resolution of a second on some file systems: make the order certain.
    fs::last_write_time(Folder() / "one.scene.json", fs::file_time_type::clock::now() - std::chrono::hours(1));
    // Used as a path, this name would climb out of the Scenes folder into the data folder, which
    // is why the loop below searches there.
    Steps({{{"save-scene", "../two: the sequel"}}});
    Json slots = Ask("scenes");
    ASSERT_EQ(slots.size(), 2u) << slots.dump();
    EXPECT_EQ(slots[0]["name"], "../two: the sequel");
    EXPECT_EQ(slots[1]["name"], "one");
    EXPECT_TRUE(slots[0]["thumbnail"]) << "a picture of the screen beside the slot";
    for (const fs::directory_entry& e : fs::directory_iterator(dataDir))
        EXPECT_NE(e.path().filename(), "two: the sequel.scene.json") << "a name never becomes a path";
    // Dots, the slash, the colon and spaces in the name are percent-encoded, so \"..\" becomes
    // %2E%2E and \"/\" becomes %2F. The .scene.json ending is added after that and keeps its dots.
    EXPECT_TRUE(fs::exists(Folder() / "%2E%2E%2Ftwo%3A%20the%20sequel.scene.json"));

    // The renamed slot is still expected in second place: renaming must not make an old scene
    // count as the newest.
    Steps({{{"rename-scene", {{"from", "one"}, {"to", "first"}}}}});
    slots = Ask("scenes");
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[1]["name"], "first");
    EXPECT_NE(Refused({{"rename-scene", {{"from", "first"}, {"to", "../two: the sequel"}}}}).find("already"),
              std::string::npos);
    Steps({{{"delete-scene", "first"}}});
    EXPECT_EQ(Ask("scenes").size(), 1u);
    // The picture was made under the slot's first name, so neither the rename nor the delete may
    // leave it lying there.
    EXPECT_FALSE(fs::exists(Folder() / "one.png"));

    // Nothing at all, only blanks, a line break inside, and 41 characters: each has to be refused
    // by the save step itself.
    for (const char* bad : {"", "   ", "a\nb", "12345678901234567890123456789012345678901"})
        EXPECT_NE(Refused({{"save-scene", bad}}).find("save-scene"), std::string::npos) << bad;
    EXPECT_NE(Refused({{"load-scene", "nothing"}}).find("no scene"), std::string::npos);
}

TEST_F(SavedScenesTest, ADamagedFileIsListedAsDamagedRefusedAndNeverWrittenOver) {
    Steps({{{"spawn", {{"template", "Human"}, {"at", {0, 1.2}}}}}, {{"seconds", 1}}, {{"save-scene", "good"}}});
    const std::string good = FileText("good.scene.json");
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // The cases fail at different depths: half a document, valid JSON of another kind, a proper
    // scene naming a figure and a component the game does not have, and 100000 nested arrays,
    // which must end in a message about nesting and not in an exhausted stack.
    const std::vector<Case> cases = {
        {"cut", good.substr(0, good.size() / 2), "invalid JSON"},
        {"foreign", R"({"kind": "something else", "world": {}})", "not a brawlbox scene"},
        {"unknown", R"({"kind": "brawlbox scene", "name": "unknown", "world": {"format": 1, "things": [
            {"route": "UNIT", "tree": {"name": "X", "template": "Figures/NoSuchFigure",
             "components": [{"type": "NoSuchComponent", "fields": {}}]}}]}})",
         "unknown template Figures/NoSuchFigure"},
        {"deep", std::string(100000, '[') + std::string(100000, ']'), "nest"},
    };
    for (const Case& c : cases) {
        // The files go straight into the slot folder, past the game's own saving. The stream is a
        // temporary that closes at the end of the statement, so each file is complete before the
        // slots are listed.
        std::ofstream(Folder() / (std::string(c.name) + ".scene.json"), std::ios::binary) << c.text;
    }
    const Json hash = Hash();
    const Json slots = Ask("scenes");
    // The one extra slot is the good scene: damaged neighbours must not hide it or break the list.
    ASSERT_EQ(slots.size(), cases.size() + 1) << slots.dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The foreign file holds no name at all, so the name listed for it can only come from the
        // file's name.
        const auto it = std::find_if(slots.begin(), slots.end(), [&](const Json& s) { return s["name"] == c.name; });
        ASSERT_NE(it, slots.end());
        EXPECT_TRUE((*it)["damaged"]);
        EXPECT_NE((*it)["problem"].get<std::string>().find(c.says), std::string::npos) << (*it)["problem"];
        EXPECT_NE(Refused({{"load-scene", c.name}}).find("damaged"), std::string::npos);
        EXPECT_NE(Refused({{"save-scene", c.name}}).find("damaged"), std::string::npos);
        EXPECT_EQ(FileText(std::string(c.name) + ".scene.json"), c.text) << "left as it was";
    }
    EXPECT_EQ(Hash(), hash) << "a refused load changes nothing";
    // This file has two faults. The list was checked for the unknown template, and here the
    // refusal must name the unknown component as well, so reporting cannot stop at the first
    // fault.
    EXPECT_NE(Refused({{"load-scene", "unknown"}}).find("unknown component \"NoSuchComponent\""), std::string::npos);
    Steps({{{"delete-scene", "cut"}}});
    EXPECT_FALSE(fs::exists(Folder() / "cut.scene.json")) << "a damaged slot can be deleted";
}

TEST_F(SavedScenesTest, AFieldAnOlderSaveLacksKeepsTheTemplateValue) {
    // RangePunch is set to 3, away from the template's 1, so that the 1 found after the load shows
    // the template's value and not one left over from the figure that was saved. movementForce
    // stays in the file and must come back as 55.
    Steps({{{"spawn", {{"template", "Human"}, {"at", {0, 1.2}}}}},
           {{"seconds", 1}},
           {{"set", {{"unit", 0}, {"component", "Unit"}, {"field", "movementForce"}, {"value", 55}}}},
           {{"set", {{"unit", 0}, {"component", "Unit"}, {"field", "RangePunch"}, {"value", 3}}}},
           {{"save-scene", "old"}}});
    // An older build knew no RangePunch: take it out of the file.
    Json doc = Json::parse(FileText("old.scene.json"));
    for (Json& c : doc["world"]["things"][0]["tree"]["components"])
        if (c["type"] == "Unit") c["fields"].erase("RangePunch");
    std::ofstream(Folder() / "old.scene.json", std::ios::binary) << doc.dump();
    Steps({{{"load-scene", "old"}}});
    const game::Unit* unit = registry->units.at(0).Get();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->movementForce, 55) << "what the file has";
    EXPECT_EQ(unit->RangePunch, 1) << "the template's value";

    // A scene made on another map is not loaded on this one.
    doc["world"]["map"] = "MapDesert";
    // Apart from the map this is the document that has just loaded, so the map alone can be the
    // reason for the refusal.
    std::ofstream(Folder() / "old.scene.json", std::ios::binary) << doc.dump();
    EXPECT_NE(Refused({{"load-scene", "old"}}).find("saved on the map MapDesert"), std::string::npos);
}

}  // namespace
}  // namespace bb::scenario

namespace bb::scenario {
namespace {

// The player's way: the pause window's SAVE SCENE and LOAD SCENE, the slot list's buttons.
TEST_F(SavedScenesTest, ThePauseWindowSavesAndLoadsScenes) {
    Steps({{{"spawn", {{"template", "Human"}, {"at", {0, 1.2}}}}},
           {{"spawn", {{"template", "Zombie"}, {"at", {2, 1.2}}}}},
           {{"seconds", 1}},
           {{"hit", {{"unit", 0}, {"part", "Head"}, {"offset", {0, 0}}, {"dmg", 6}, {"hole", 2}}}},
           {{"press", "Pause"}}, {{"frames", 20}}});
    // Taken while the pause window is up and the world stands still, so it is also the state that
    // the save button writes a few frames later.
    const Json saved = Hash();
    Steps({{{"press", "SaveScene"}}, {{"frames", 2}}, {{"press", "SaveButton"}}, {{"frames", 2}}});
    Json slots = Ask("scenes");
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0]["name"], "Scene 1") << "a free name is offered";
    // Saving over a slot asks first.
    Steps({{{"press", "SaveButton"}}, {{"frames", 1}}});
    EXPECT_NE(Ask("ui").dump().find("press SAVE HERE again"), std::string::npos);
    Steps({{{"press", "Close"}}, {{"frames", 2}}, {{"press", "Resume"}}, {{"seconds", 2}}});
    ASSERT_NE(Hash(), saved) << "the world went on";

    // The frame count has to be exact. The restore is spread over kRestoreFrames frames and the
    // press already uses one. With fewer the world is not back yet, and with more it would run on
    // and drift from the saved hash.
    Steps({{{"press", "Pause"}}, {{"frames", 20}}, {{"press", "LoadScene"}}, {{"frames", 2}},
           {{"press", "Slot Scene 1/Load"}}, {{"frames", game::kRestoreFrames - 1}}});  // the press runs a frame
    EXPECT_EQ(Hash(), saved) << "the world as it was saved";
    EXPECT_EQ(TimeScale(), 1) << "running again, as after closing the pause window";

    // Delete asks once more before it deletes.
    Steps({{{"press", "Pause"}}, {{"frames", 20}}, {{"press", "LoadScene"}}, {{"frames", 2}},
           {{"press", "Slot Scene 1/Delete"}}, {{"frames", 1}}});
    // The first press only arms the button, so the slot must still be there. The second press on
    // the same button deletes it.
    EXPECT_EQ(Ask("scenes").size(), 1u);
    Steps({{{"press", "Slot Scene 1/Delete"}}, {{"frames", 1}}});
    EXPECT_TRUE(Ask("scenes").empty());
}

}  // namespace
}  // namespace bb::scenario

namespace bb::scenario {
namespace {

TEST_F(SavedScenesTest, AnExportedSceneImportedIntoAFreshDataFolderIsTheSameWorld) {
    BuildBusyBattle();
    Steps({{{"save-scene", "Battle"}}});
    const Json saved = Hash();
    // The test makes this folder itself, because an export does not create folders, as the refusal
    // further down shows.
    const fs::path shared = dataDir / "picked" / "battle.json";
    fs::create_directories(shared.parent_path());
    Steps({{{"export", {{"scene", "Battle"}, {"to", shared.string()}}}}});
    const Json file = Json::parse(std::ifstream(shared));
    EXPECT_EQ(file["world"], World("Battle.scene.json"));
    EXPECT_GE(file["picture"]["numberOfElements"].get<int>(), 1) << "the picture in the picture text format";
    EXPECT_NE(Refused({{"export", {{"scene", "Battle"}, {"to", (dataDir / "nowhere" / "x.json").string()}}}}).find("no folder"),
              std::string::npos)
        << "only where the player picked: no folders are made";

    // A fresh data folder and an empty world.
    fs::remove_all(Folder());
    Steps({{{"registry", "ClearCacheObj"}}, {{"frames", 2}}});
    // Makes sure the world really was emptied, so that the equal hash at the end can only come
    // from the imported scene.
    ASSERT_NE(Hash(), saved);
    // No slot name is given here. The scene comes back as \"Battle\" although the file is called
    // battle.json, so the name is taken from inside the file. The Scenes folder was removed above
    // and has to be made anew.
    Steps({{{"import", shared.string()}}});
    ASSERT_EQ(Ask("scenes").size(), 1u);
    EXPECT_TRUE(Ask("scenes")[0]["thumbnail"]);
    Steps({{{"load-scene", "Battle"}}});
    EXPECT_EQ(Hash(), saved);

    // An import never replaces a slot without being asked to.
    const std::string before = FileText("Battle.scene.json");
    EXPECT_NE(Refused({{"import", shared.string()}}).find("already a scene"), std::string::npos);
    Steps({{{"import", shared.string()}, {"as", "Battle 2"}}});
    EXPECT_EQ(Ask("scenes").size(), 2u);
    // Replacing with the exported copy must give the very bytes the slot had, so export and import
    // together lose nothing.
    Steps({{{"import", shared.string()}, {"replace", true}}});
    EXPECT_EQ(FileText("Battle.scene.json"), before);
}

TEST_F(SavedScenesTest, BadFilesAreRefusedWithAMessageAndChangeNothing) {
    Steps({{{"spawn", {{"template", "Human"}, {"at", {0, 1.2}}}}}, {{"seconds", 1}}, {{"save-scene", "good"}}});
    const fs::path shared = dataDir / "good.json";
    Steps({{{"export", {{"scene", "good"}, {"to", shared.string()}}}}});
    std::ifstream in(shared, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Both the template and a component are swapped for unknown ones, and the expected message
    // lists the two together, component first.
    Json unknown = Json::parse(text);
    unknown["world"]["things"][0]["tree"]["template"] = "Figures/Dragon";
    unknown["world"]["things"][0]["tree"]["components"][0]["type"] = "FireBreath";
    // A picture larger than a thumbnail may be.
    Image wide;
    // Two rows of 2000 pixels at 4 bytes each are only 16000 bytes, so the picture is refused for
    // its width and not for the amount of data.
    wide.width = 2000;
    wide.height = 2;
    wide.pixels.assign(size_t{2000} * 2 * 4, 255);
    const std::vector<uint8_t> widePng = EncodePng(wide);
    Json big = Json::parse(text);
    std::vector<std::string> chunks = game::EncodePictureText(widePng);
    big["picture"]["InformationInBytes"] = chunks;
    // The element count is kept in step with the new chunks. Otherwise the picture could be
    // refused for a wrong count before its size was looked at.
    big["picture"]["numberOfElements"] = chunks.size();
    // This is half of the total: 5 << 20 is 5242880 brackets, written once opening and once
    // closing, which makes 10485760 bytes.
    const size_t tenMegabytes = 5u << 20;
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"truncated", text.substr(0, text.size() / 2), "invalid JSON"},
        {"nested", std::string(tenMegabytes, '[') + std::string(tenMegabytes, ']'), "nested deeper"},
        {"foreign", std::string("\x89PNG\r\n\x1a\n", 8) + "not a scene", "invalid JSON"},
        {"other", R"({"kind": "a spreadsheet", "cells": []})", "not a brawlbox scene or mod file"},
        {"unknown", unknown.dump(), "unknown component \"FireBreath\"; unknown template Figures/Dragon"},
        {"huge picture", big.dump(), "picture is too large (2000 x 2"},
    };
    const Json hash = Hash(), slots = Ask("scenes");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dataDir / (std::string(c.name) + ".json");
        std::ofstream(file, std::ios::binary) << c.text;
        // Each import asks for a slot name that is still free, so a refusal cannot come from a
        // name clash and must be about the file's content.
        const std::string said = Refused({{"import", file.string()}, {"as", c.name}});
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(Ask("scenes"), slots) << "no slot was made or changed";
        EXPECT_EQ(Hash(), hash) << "the world is as it was";
    }
    EXPECT_NE(Refused({{"import", (dataDir / "missing.json").string()}}).find("not a file"), std::string::npos);
}

}  // namespace
}  // namespace bb::scenario

namespace bb::scenario {
namespace {

TEST_F(SavedScenesTest, AFileDroppedOnTheWindowAsksBeforeItTakesTheSlotOfItsName) {
    Steps({{{"spawn", {{"template", "Human"}, {"at", {0, 1.2}}}}}, {{"seconds", 1}}, {{"save-scene", "mine"}}});
    const fs::path shared = dataDir / "mine.json";
    Steps({{{"export", {{"scene", "mine"}, {"to", shared.string()}}}}});
    const std::string mine = FileText("mine.scene.json");
    // Hands the event to the input directly, without a window loop. The path is freed before the
    // frame runs, so whatever the frame needs of it must have been copied inside HandleEvent.
    auto drop = [&](const fs::path& file) {
        SDL_Event event{};
        event.type = SDL_DROPFILE;
        event.drop.file = SDL_strdup(file.string().c_str());
        host->input().HandleEvent(event);
        SDL_free(event.drop.file);  // the window loop frees what it polled, after every handler
        Steps({{{"frames", 1}}});
    };
    auto names = [&] {
        std::set<std::string> out;
        for (const Json& s : Ask("scenes")) out.insert(s["name"].get<std::string>());
        return out;
    };
    // The slot exists: the player is asked, and KEEP BOTH puts the import beside it.
    drop(shared);
    EXPECT_EQ(names(), (std::set<std::string>{"mine"})) << "nothing changes before the answer";
    // dump() writes quotes inside a text as backslash and quote, so the searched text has to
    // contain the backslashes too.
    EXPECT_NE(Ask("ui").dump().find("You already have a scene called \\\"mine\\\""), std::string::npos);
    Steps({{{"press", "KeepBoth"}}, {{"frames", 1}}});
    EXPECT_EQ(names(), (std::set<std::string>{"mine", "mine (2)"}));
    EXPECT_EQ(FileText("mine.scene.json"), mine) << "the old slot stays as it was";
    EXPECT_NE(Ask("ui").dump().find("Imported the scene \\\"mine (2)\\\""), std::string::npos);
    // CANCEL changes nothing; REPLACE writes over the slot of the file's name.
    drop(shared);
    Steps({{{"press", "Cancel"}}, {{"frames", 1}}});
    EXPECT_EQ(names(), (std::set<std::string>{"mine", "mine (2)"}));
    // The imported scene is the same as the one in the slot, so the scene file could not show
    // whether it was written. Taking the picture away first makes its return the visible sign of
    // the replacement.
    fs::remove(Folder() / "mine.png");
    drop(shared);
    Steps({{{"press", "Replace"}}, {{"frames", 1}}});
    EXPECT_EQ(names(), (std::set<std::string>{"mine", "mine (2)"}));
    EXPECT_TRUE(fs::exists(Folder() / "mine.png")) << "the slot is the imported one, picture and all";

    const fs::path bad = dataDir / "notes.txt";
    std::ofstream(bad) << "shopping list";
    drop(bad);
    EXPECT_EQ(names(), (std::set<std::string>{"mine", "mine (2)"}));
    EXPECT_NE(Ask("ui").dump().find("invalid JSON"), std::string::npos) << "the player is told why";
}

}  // namespace
}  // namespace bb::scenario

namespace bb::scenario {
namespace {

// The player's way of sharing: EXPORT on a slot row opens the file browser in the home folder,
// SAVE HERE writes the file (never over another), IMPORT opens a file from the same browser.
TEST_F(SavedScenesTest, ASlotIsExportedIntoAFolderPickedInTheBrowserAndImportedFromIt) {
    const fs::path home = dataDir / "home";
    fs::create_directories(home / "Shared");
    const char* oldHome = std::getenv("HOME");
    // Copied into a string before setenv is called, since the pointer from getenv may no longer
    // hold the old value afterwards.
    const std::string keptHome = oldHome ? oldHome : "";
    setenv("HOME", home.c_str(), 1);
    // The remembered folder is static and outlives a single test. Left filled, it would open the
    // browser there instead of in the home folder.
    game::PopupPickPicture::LastShareFolder().clear();
    Steps({{{"spawn", {{"template", "Human"}, {"at", {0, 1.2}}}}},
           {{"seconds", 1}},
           {{"press", "Pause"}}, {{"frames", 20}},
           {{"press", "SaveScene"}}, {{"frames", 2}},
           {{"press", "NameField"}, {"value", "Dock: one?"}},
           {{"press", "SaveButton"}}, {{"frames", 2}},
           {{"press", "Slot Dock: one?/Export"}}, {{"frames", 1}}});
    game::PopupPickPicture* browser = game::PopupPickPicture::instance.Get();
    ASSERT_NE(browser, nullptr);
    // Compared in canonical form, as the temporary data folder may be reached through a symbolic
    // link.
    EXPECT_EQ(browser->folder(), fs::weakly_canonical(home)) << "the browser starts in the home folder";
    EXPECT_EQ(browser->listed(), std::vector<std::string>{"Shared/"}) << "folders only";
    Steps({{{"press", "EntryShared"}}, {{"frames", 1}}, {{"press", "SaveHere"}}, {{"frames", 1}}});
    const fs::path shared = fs::weakly_canonical(home / "Shared");
    // The shared file's name follows another rule than the slot's: the colon and the question mark
    // each become an underscore and the space stays, where the slot file has %3A, %3F and %20.
    const fs::path file = shared / "Dock_ one_.scene.json";
    ASSERT_TRUE(fs::is_regular_file(file)) << "the file is named after the slot, without its unsafe characters";
    EXPECT_EQ(browser->shownMessage(), "Saved Dock_ one_.scene.json in " + shared.string());
    EXPECT_EQ(Json::parse(std::ifstream(file))["world"], World("Dock%3A%20one%3F.scene.json"));
    // Once more: beside the first file, never over it.
    const std::string first = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    Steps({{{"press", "SaveHere"}}, {{"frames", 1}}});
    EXPECT_TRUE(fs::is_regular_file(shared / "Dock_ one_ (2).scene.json"));
    EXPECT_EQ(browser->shownMessage(), "Saved Dock_ one_ (2).scene.json in " + shared.string());
    Steps({{{"press", "Close"}}, {{"frames", 1}}});
    EXPECT_EQ(game::PopupPickPicture::instance.Get(), nullptr);

    // IMPORT: the browser lists the shared files where the last one was; a file it cannot use
    // keeps it open with the reason; a good one is imported, asking first when its slot exists.
    std::ofstream(shared / "broken.json") << first.substr(0, first.size() / 2);
    // The slot is deleted first so that its name is free and the import below goes through without
    // a question. The browser pointer is fetched again afterwards, because the old window was
    // closed.
    Steps({{{"delete-scene", "Dock: one?"}}, {{"press", "ImportButton"}}, {{"frames", 1}}});
    browser = game::PopupPickPicture::instance.Get();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->folder(), shared);
    // The order is by character code: a space sorts before a dot, which puts the \"(2)\" file
    // first, and the capital D sorts before the small b.
    EXPECT_EQ(browser->listed(),
              (std::vector<std::string>{"Dock_ one_ (2).scene.json", "Dock_ one_.scene.json", "broken.json"}));
    Steps({{{"press", "Entrybroken.json"}}, {{"frames", 1}}});
    EXPECT_NE(browser->shownMessage().find("invalid JSON"), std::string::npos) << browser->shownMessage();
    EXPECT_TRUE(Ask("scenes").empty()) << "nothing changed";
    Steps({{{"press", "EntryDock_ one_.scene.json"}}, {{"frames", 1}}});
    EXPECT_EQ(game::PopupPickPicture::instance.Get(), nullptr) << "the browser closes";
    ASSERT_EQ(Ask("scenes").size(), 1u);
    EXPECT_EQ(Ask("scenes")[0]["name"], "Dock: one?");
    EXPECT_NE(Ask("ui").dump().find("Imported the scene \\\"Dock: one?\\\"."), std::string::npos);
    // The pick step hands the path to the open browser without pressing an entry. The slot exists
    // by now, so this time the question comes up, and KEEP BOTH leaves two slots.
    Steps({{{"press", "ImportButton"}}, {{"frames", 1}}, {{"pick", file.string()}},
           {{"press", "KeepBoth"}}, {{"frames", 1}}});
    EXPECT_EQ(Ask("scenes").size(), 2u);
    setenv("HOME", keptHome.c_str(), 1);
}

}  // namespace
}  // namespace bb::scenario
