// Render components and project settings read from content files: good values land, bad ones are
// reported and leave defaults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Template.h"
#include "engine/assets/TextAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"

namespace {

using namespace bb;

// Collects warnings and errors for as long as it lives, then puts the earlier sink back. The sink
// holds a pointer to this object, so it must not be copied or moved while installed.
struct Logged {
    Logged()
        : previous(SetLogSink([this](LogLevel level, std::string_view text) {
              if (level != LogLevel::Info) lines.emplace_back(text);
          })) {}
    ~Logged() { SetLogSink(std::move(previous)); }
    bool Mentions(std::string_view what) const {
        for (const auto& l : lines)
            if (l.find(what) != std::string::npos) return true;
        return false;
    }
    // Declared before the saved sink because members are built in this order: installing the sink
    // happens while the second is initialised, and the list must exist by then.
    std::vector<std::string> lines;
    LogSink previous;
};

TEST(RenderContent, ParticleAndCameraFieldsFromATemplate) {
    RegisterRenderTypes();
    Engine engine;
    // The template mixes the accepted spellings on purpose: a range as a pair, as min and max or
    // as one number; a colour as hex text or as a list; curve keys as objects or as [time, value]
    // pairs.
    TemplateLibrary::Instance().Add("TestBloodFx", Json::parse(R"({
        "name": "FX_Blood", "active": false,
        "components": [
          {"type": "ParticleSystem", "looping": false, "duration": 0.3, "startLifetime": [0.4, 0.8],
           "startSpeed": {"min": 2, "max": 5}, "startColor": {"min": "#800000", "max": "#ff2020"},
           "startSize": 0.1, "gravityModifier": 1.5, "simulationSpace": "World", "stopAction": "Destroy",
           "shapeType": "Circle", "radius": 0.2, "rateOverTime": 0, "blendMode": "Additive",
           "bursts": [{"time": 0, "count": [20, 30]}, {"time": 0.1, "count": 5, "cycles": 3, "interval": 0.05}],
           "colorOverLifetimeEnabled": true,
           "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}],
           "sizeOverLifetimeEnabled": true, "sizeOverLifetime": [[0, 1], [1, 0.2]],
           "sortingLayerName": "Effect", "sortingOrder": 7},
          {"type": "Camera", "orthographicSize": 7.5, "backgroundColor": [0.1, 0.2, 0.3, 1],
           "clearFlags": "SolidColor", "depth": 2}]})"));
    GameObject* fx = Instantiate(*TemplateLibrary::Instance().Find("TestBloodFx"));
    auto* ps = fx->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_FALSE(ps->looping);
    EXPECT_FLOAT_EQ(ps->startLifetime.min, 0.4f);
    EXPECT_FLOAT_EQ(ps->startLifetime.max, 0.8f);
    EXPECT_FLOAT_EQ(ps->startSpeed.max, 5);
    // Hex 80 is 128, so "#800000" gives a red of 128 and nothing else.
    EXPECT_EQ(ps->startColor.min, Color::FromBytes(128, 0, 0));
    EXPECT_EQ(ps->simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(ps->stopAction, ParticleStopAction::Destroy);
    EXPECT_EQ(ps->shapeType, ParticleShape::Circle);
    EXPECT_EQ(ps->blendMode, ParticleBlendMode::Additive);
    ASSERT_EQ(ps->bursts.size(), 2u);
    EXPECT_FLOAT_EQ(ps->bursts[0].count.max, 30);
    EXPECT_EQ(ps->bursts[1].cycles, 3);
    // Alpha goes from 1 at time 0 to 0 at time 1, so halfway it is 0.5.
    EXPECT_FLOAT_EQ(ps->colorOverLifetime.Evaluate(0.5f).a, 0.5f);
    EXPECT_FLOAT_EQ(ps->sizeOverLifetime.Evaluate(1), 0.2f);
    EXPECT_EQ(ps->sortingLayerName, "Effect");
    auto* cam = fx->GetComponent<Camera>();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 7.5f);
    EXPECT_FLOAT_EQ(cam->depth, 2);

    // Written back, the values read the same way again.
    Json written = WriteFields(*ps);
    // The expected numbers are floats like the fields they came from; 0.4f and the double 0.4 are
    // not the same value.
    EXPECT_EQ(written["startLifetime"], Json::array({0.4f, 0.8f}));
    EXPECT_EQ(written["bursts"][1]["cycles"], 3);
}

TEST(RenderContent, BadFieldValuesAreReportedAndKeepTheDefaults) {
    RegisterRenderTypes();
    Engine engine;
    // The mistakes differ in kind: text for a range, an unknown key inside a burst, an unknown
    // enum name, a list for a number and a number for a sprite. None of them may keep the
    // components from being created.
    TemplateLibrary::Instance().Add("TestBadFx", Json::parse(R"({
        "name": "Bad", "components": [
          {"type": "ParticleSystem", "startLifetime": "long", "bursts": [{"time": 0, "amount": 3}],
           "shapeType": "Spiral", "playOnAwake": false},
          {"type": "SpriteMask", "alphaCutoff": [1], "sprite": 5}]})"));
    // Installed after the template is added, so the messages checked below come from Instantiate.
    Logged log;
    GameObject* go = Instantiate(*TemplateLibrary::Instance().Find("TestBadFx"));
    auto* ps = go->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_FLOAT_EQ(ps->startLifetime.min, 5);
    EXPECT_EQ(ps->shapeType, ParticleShape::Cone);
    EXPECT_FLOAT_EQ(go->GetComponent<SpriteMask>()->alphaCutoff, 0.2f);
    EXPECT_TRUE(log.Mentions("amount")) << "an unknown burst key is named";
    EXPECT_TRUE(log.Mentions("Spiral"));
    // The message also names the template, which tells a content author where to look.
    EXPECT_TRUE(log.Mentions("TestBadFx"));
}

TEST(RenderContent, SortingLayersComeFromConfigAndABrokenFileFallsBack) {
    auto& layers = SortingLayers::Instance();
    // The layer list is a singleton and may hold what an earlier test loaded, so it is read afresh
    // before the check.
    layers.Reload();
    EXPECT_EQ(layers.names(),
              (std::vector<std::string>{"Background", "Default", "Ground", "Unit", "Item", "Effect", "UI"}));

    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path root = fs::temp_directory_path() / ("bb_layers_" + std::to_string(::getpid()));
    fs::create_directories(root / "Config");
    // AssetRoots() hands out a reference to shared state. The copy is taken first so that the real
    // roots can be put back at the end.
    auto saved = AssetRoots();
    AssetRoots() = {root};
    {
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before Reload reads it.
        std::ofstream(root / "Config/SortingLayers.json") << R"({"layers": ["Far", "Near", "Far", 3]})";
        Logged log;
        layers.Reload();
        EXPECT_EQ(layers.names(), (std::vector<std::string>{"Default", "Far", "Near"}))
            << "Default is always there; repeats and non-names are dropped";
        EXPECT_TRUE(log.Mentions("twice"));
    }
    {
        std::ofstream(root / "Config/SortingLayers.json") << "{ broken";
        Logged log;
        layers.Reload();
        // Counted from zero in Background, Default, Ground, Unit.
        EXPECT_EQ(layers.IdOf("Unit"), 3) << "the built-in list";
        EXPECT_TRUE(log.Mentions("SortingLayers"));
        EXPECT_TRUE(fs::exists(root / "Config/SortingLayers.json")) << "the broken file is left alone";
    }
    AssetRoots() = saved;
    fs::remove_all(root);
    // Restoring the roots does not change the layers already loaded; this last Reload brings back
    // the project's list for later tests.
    layers.Reload();
    EXPECT_EQ(layers.IdOf("Unit"), 3);
}

}  // namespace
