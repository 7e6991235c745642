// The figure gallery: pictures of every kind standing, holes and wounds, fire, frost, punches,
// clothes, walking and a corpse, for a person to look at after changing the figures or their art.
//   shots OUTDIR [NAME...]   (names: kinds, wounds, burning, frozen, punching, dressed; default all)
// Each picture is taken headless on a flat floor on the ground layer, as the game draws it.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/driver/GameHost.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/render/Camera.h"
#include "game/figures/BodyParts.h"
#include "game/figures/FigureDriver.h"
#include "game/figures/FigureResources.h"
#include "game/figures/FigureTypes.h"
#include "game/figures/MeshCanBreak.h"
#include "game/figures/Unit.h"
#include "game/pools/PoolExtension.h"
#include "game/pools/PoolTypes.h"
#include "game/resources/ResourceTypes.h"
#include "game/save/SaveTypes.h"
#include "game/screens/GUIManager.h"
#include "game/screens/ScreenTypes.h"
#include "game/startup/GameTypes.h"

namespace {

using bb::Json;
using bb::Vec2;
using bb::Vec3;

constexpr const char* kKinds[] = {"Human",       "Soldier", "Doctor",   "Ninja", "Robot",
                                  "WoodenDummy", "Zombie",  "Skeleton", "Giant", "Kid"};

// The floor's surface follows from three numbers that must change together: its centre at -1.5,
// the collider height of 1 and the vertical scale of 3. Half of 3 above the centre is y = 0.
constexpr const char* kFloorScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.2, -10],
   "components": [{"type": "Camera", "orthographicSize": 2.2, "backgroundColor": "#a8d4ee"}]},
  {"name": "Floor", "layer": 6, "position": [0, -1.5],
   "components": [{"type": "SpriteRenderer", "sprite": "Test/Ground", "sortingLayerName": "Ground"},
                  {"type": "BoxCollider2D", "size": [24, 1], "friction": 0.8}],
   "scale": [2, 3, 1]}
]})";

// Ground top at y = 0; a standing human's torso is about 1.1 above it.
constexpr float kStandY = 1.12f;

// One headless game on the floor scene, with a folder for its pictures.
class Studio {
public:
    // A step that fails here throws, and main turns that into a message and exit code 1. The host
    // comes first because the driver is built on it, and the types are registered before the scene
    // loads and any figure is spawned.
    Studio(const std::filesystem::path& out, const std::filesystem::path& data) : out_(out) {
        bb::HostOptions options;
        options.headless = true;
        options.dataDir = data;
        options.sound = false;
        std::string error;
        host_ = bb::GameHost::Open(options, &error);
        if (!host_) throw std::runtime_error("cannot start the game: " + error);
        driver_ = std::make_unique<bb::ScriptDriver>(*host_, lines_);
        game::RegisterGameDriver(*driver_);
        game::RegisterPoolTypes();
        game::RegisterSaveTypes();
        game::RegisterResourceTypes();
        game::RegisterScreenTypes();
        game::RegisterFigureTypes();
        bb::Engine& engine = host_->engine();
        // The scene name here must match the one passed to LoadSceneNow below.
        engine.RegisterScene("FigureFloor", [](bb::Scene&) {
            Json scene = Json::parse(kFloorScene);
            for (const Json& node : scene["objects"]) bb::InstantiateNode(node, nullptr, "FigureFloor");
        });
        if (!engine.LoadSceneNow("FigureFloor")) throw std::runtime_error("cannot load the floor scene");
        bb::GameObject::Create("GUIManager")->AddComponent<game::GUIManager>();
        game::RegisterFigureDriver(*driver_);
        driver_->RunFrames(1);
    }

    // Throws on a null figure, so the pictures can use the returned pointer without checking it.
    // They only borrow the unit and never delete it.
    game::Unit* SpawnUnit(const std::string& kind, Vec2 at, bool left = false) {
        game::Unit* unit = game::SpawnFigure(Json{{"template", kind}, {"at", {at.x, at.y}}, {"left", left}});
        if (!unit) throw std::runtime_error("no figure of kind " + kind);
        return unit;
    }
    // Converts at 60 frames a second, rounded to the nearest frame: 1.4 seconds runs 84 frames and
    // 0.5 runs 30.
    void Seconds(float seconds) { driver_->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    void Frames(int count) { driver_->RunFrames(count); }
    // The view stays as set until the next call, so several shots can share it.
    void Frame(Vec2 centre, float size) {
        bb::Camera* camera = bb::Camera::main();
        if (!camera) throw std::runtime_error("the floor scene has no camera");
        camera->transform().SetPosition(Vec3{centre, -10});
        camera->orthographicSize = size;
    }
    // Runs one frame before saving, so a camera move made just before shows in the picture. The
    // game advances by that frame too, so two shots in a row are not of the same instant.
    void Shoot(const std::string& name) {
        driver_->RunFrames(1);
        std::filesystem::path file = out_ / name;
        if (!host_->SaveScreenshot(file)) throw std::runtime_error("cannot write " + file.string());
        std::cout << file.string() << "\n";
    }

private:
    std::filesystem::path out_;
    // Members are destroyed in reverse order, so the driver goes first, then the host and the
    // stream it was built with. Keep driver_ last.
    std::ostringstream lines_;
    std::unique_ptr<bb::GameHost> host_;
    std::unique_ptr<bb::ScriptDriver> driver_;
};

// Blows at world points of a part: holes and wounds where they land.
void Hit(game::Unit* unit, const std::string& part, Vec2 offset, float dmg, int hole) {
    bb::Transform* t = unit->transform().Find(part);
    if (!t) throw std::runtime_error("no part " + part);
    auto* p = t->gameObject()->GetComponent<game::BodyParts>();
    // The offset is added along the world axes and does not turn with the part: {0, 0.1} lands 0.1
    // above the part's position however the limb is bent.
    p->TakeDmg(dmg, {t->position().xy() + offset}, nullptr, game::MeshMaterial::METAL, hole, false);
}

void Kinds(Studio& s) {
    float x = -4.75f;
    for (const char* kind : kKinds) {
        // The Giant starts at y = 1.57, which is 0.45 above the height chosen for a standing
        // human.
        s.SpawnUnit(kind, {x, kStandY + (std::string(kind) == "Giant" ? 0.45f : 0)});
        x += 1.05f;
    }
    s.Frame({0.0f, 2.3f}, 2.85f);
    // The figures get 120 frames to settle before the first shot. The close-ups then only move the
    // camera over the same row.
    s.Seconds(2);
    s.Shoot("kinds_standing.png");
    s.Frame({-3.7f, 1.0f}, 1.25f);
    s.Shoot("kinds_closeup_1.png");
    s.Frame({0.5f, 1.0f}, 1.25f);
    s.Shoot("kinds_closeup_2.png");
    // This centre lies about midway between the Giant at 3.65 and the Kid at 4.7.
    s.Frame({4.2f, 1.25f}, 1.35f);
    s.Shoot("kinds_closeup_3.png");
}

void Wounds(Studio& s) {
    std::vector<game::Unit*> units;
    float x = -1.6f;
    for (const char* kind : {"Human", "Robot", "Zombie"}) {
        units.push_back(s.SpawnUnit(kind, {x, kStandY}));
        x += 1.6f;
    }
    s.Seconds(1);
    // Each figure takes the same seven blows, so the differences in the picture come from its
    // kind. The blows wait until all three have had a second to settle.
    for (game::Unit* u : units) {
        Hit(u, "Head", {0.05f, 0.02f}, 6, 2);
        Hit(u, "BodyUp", {-0.04f, 0.1f}, 8, 3);
        Hit(u, "BodyUp", {0.05f, -0.12f}, 6, 1);
        Hit(u, "BodyDown", {0.03f, 0.0f}, 7, 2);
        Hit(u, "LegUpR", {0.0f, 0.1f}, 9, 2);
        Hit(u, "ArmUpR", {0.0f, -0.05f}, 5, 1);
        Hit(u, "LegDownL", {0.0f, 0.0f}, 5, 1);
    }
    s.Frames(6);
    s.Frame({0, 1.0f}, 1.3f);
    s.Shoot("wounds.png");
}

void Burning(Studio& s) {
    game::Unit* human = s.SpawnUnit("Human", {-0.9f, kStandY});
    game::Unit* dummy = s.SpawnUnit("WoodenDummy", {0.9f, kStandY});
    s.Seconds(1);
    auto part = [](game::Unit* u, const char* name) {
        return u->transform().Find(name)->gameObject()->GetComponent<game::BodyParts>();
    };
    // The two fires start on different parts, BodyDown and ArmDownR, so one picture shows burning
    // from the trunk and from a limb.
    human->TriggerFire(part(human, "BodyDown"), 0, 1, 0.1f);
    dummy->TriggerFire(part(dummy, "ArmDownR"), 0, 1, 0.1f);
    s.Seconds(1.4f);
    s.Frame({0, 1.0f}, 1.3f);
    s.Shoot("burning.png");
}

void Frozen(Studio& s) {
    game::Unit* human = s.SpawnUnit("Human", {-0.9f, kStandY});
    game::Unit* soldier = s.SpawnUnit("Soldier", {0.9f, kStandY}, true);
    s.Seconds(1);
    // Freezing is started part by part, so the loop has to visit the whole of bodyParts to cover a
    // figure.
    for (game::Unit* u : {human, soldier})
        for (const auto& ref : u->bodyParts) ref->StartFreeze();
    s.Seconds(0.5f);
    s.Frame({0, 1.0f}, 1.3f);
    s.Shoot("frozen.png");
}

void Punching(Studio& s) {
    game::Unit* human = s.SpawnUnit("Human", {-0.45f, kStandY});
    game::Unit* zombie = s.SpawnUnit("Zombie", {0.45f, kStandY});
    s.Seconds(1);
    // Both attacks are requested again before each of the 20 frames, so the shot, a third of a
    // second in, catches the exchange while it is going on.
    for (int f = 0; f < 20; ++f) {
        human->ReadyAttack(zombie, 0.9f);
        zombie->ReadyAttack(human, 0.9f);
        s.Frames(1);
    }
    s.Frame({0, 1.0f}, 1.2f);
    s.Shoot("punching.png");
}

void Dressed(Studio& s) {
    game::Unit* police = s.SpawnUnit("Human", {-1.8f, kStandY});
    game::Unit* chef = s.SpawnUnit("Doctor", {0, kStandY});
    game::Unit* sporty = s.SpawnUnit("Ninja", {1.8f, kStandY});
    s.Seconds(0.5f);
    // The clothes fall on their heads and dress them.
    float x = -1.8f;
    // The clothes appear at x = -1.8, 0 and 1.8, the same places as the figures. The unit
    // variables are named after the outfits, while the wearers are a Human, a Doctor and a Ninja.
    for (const char* outfit : {"ClothesPolice", "ClothesChef", "ClothesSporty"}) {
        if (!game::Spawn(game::FindResourceObj(outfit, game::TypeResourceObj::ITEM), Vec3{x, 3.2f, 0}))
            throw std::runtime_error(std::string("no clothes ") + outfit);
        x += 1.8f;
    }
    s.Seconds(2);
    s.Frame({0, 1.0f}, 1.6f);
    s.Shoot("dressed.png");
    // The second picture carries on with the figures already dressed, so these changes must come
    // after the first shot.
    chef->xDir = 1;
    sporty->OnShockDeath();
    police->Flip();
    s.Seconds(1.6f);
    s.Frame({0.4f, 1.0f}, 1.6f);
    s.Shoot("walking_and_dead.png");
}

using Picture = void (*)(Studio&);
// The map is sorted by name, so a run without names draws burning, dressed, frozen, kinds,
// punching, wounds. The usage text and the name check read it too, so a new picture needs only an
// entry here.
const std::map<std::string, Picture> kPictures = {{"kinds", &Kinds},       {"wounds", &Wounds},
                                                  {"burning", &Burning},   {"frozen", &Frozen},
                                                  {"punching", &Punching}, {"dressed", &Dressed}};

}  // namespace

// Returns 2 for a wrong command line, 1 when a picture fails and 0 when all are written.
int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::cerr << "usage: shots OUTDIR [NAME...]\n  names:";
        for (const auto& [name, picture] : kPictures) std::cerr << " " << name;
        std::cerr << "\n";
        return 2;
    }
    // The check above ensures argc is at least 2, so this range is valid; with only OUTDIR it is
    // empty, which selects every picture.
    std::vector<std::string> wanted(argv + 2, argv + argc);
    if (wanted.empty())
        for (const auto& [name, picture] : kPictures) wanted.push_back(name);
    // All names are checked before the first game starts, so a misspelt one stops the run before
    // anything is drawn.
    for (const std::string& name : wanted)
        if (!kPictures.count(name)) {
            std::cerr << "shots: no picture named '" << name << "'\n";
            return 2;
        }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "brawlbox-shots-data";
    game::RegisterGameTypes();
    try {
        for (const std::string& name : wanted) {
            // The data folder is emptied while no Studio exists, since the last one ended with its
            // loop pass. Nothing saved during one picture reaches the next.
            std::filesystem::remove_all(data, ec);
            Studio studio(out, data);  // each picture on a fresh floor
            kPictures.at(name)(studio);
        }
    } catch (const std::exception& e) {
        std::cerr << "shots: " << e.what() << "\n";
        return 1;
    }
    std::filesystem::remove_all(data, ec);
    return 0;
}
