// Pictures of a figure that show only after an event (the ice over a frozen part) are made when
// they are first needed: a frozen part looks and saves as before, saved scenes of figures that
// hold them load as they were, and saves of figures that never needed them load too.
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
};

// Three figures saved by an earlier build that made every picture at spawn: one dressed as a
// policeman, one with its head and a forearm frozen, one with a hole in its head and its chest on fire.
TEST_F(FigurePartsOnUseTest, ASceneSavedWithEveryPictureLoadsAsItWasSaved) {
    fs::create_directories(dataDir / "Scenes");
    fs::copy_file(fs::path(__FILE__).parent_path() / "data" / "ThreeFigures.scene.json",
                  dataDir / "Scenes" / "ThreeFigures.scene.json");
    Steps({{{"load-scene", "ThreeFigures"}}});
    EXPECT_EQ(Hash(), (Json{{"bodies", 45}, {"hash", "dfd228fe1d3e5fa5"}, {"meshes", 15}, {"units", 3}}))
        << "poses, hit points and damage as the earlier build loaded them";
    Steps({{{"save-scene", "Again"}}});
    const auto world = [&](const std::string& name) {
        std::ifstream in(dataDir / "Scenes" / (name + ".scene.json"), std::ios::binary);
        return Json::parse(in)["world"];
    };
    EXPECT_EQ(world("Again"), world("ThreeFigures")) << "saved again, it is the same world";
}

}  // namespace
}  // namespace bb::scenario
