// The script driver's steps, queries and errors.
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "engine/input/PointerHandlers.h"
#include "engine/render/Camera.h"
#include "scenarios/ScenarioFixture.h"

namespace bb::scenario {
namespace {

// Feeds small JSON scripts to the driver and judges them by the exit code, the text on err and the
// JSON lines that queries print. The codes seen here are 0 for a script that ran, 2 for one that
// is wrong and 1 for a failure of the machine, such as a file that cannot be written. Run hands
// back the code so that failures can be examined, while RunOk hands back the parsed query lines.
// Tests that need their own queries, steps, press handlers or components add them to the live
// driver or scene before the script starts.
class DriverScriptTest : public ScenarioTest {};

TEST_F(DriverScriptTest, BadScriptsExitTwoNamingTheStep) {
    // steps, expected message parts
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {R"([{"frames": -1}])", "script step 0 (frames)", "outside"},
        {R"([{"frames": 1.5}])", "script step 0 (frames)", "whole number"},
        {R"([{"frames": 2}, {"jump": 1}])", "script step 1", "unknown step"},
        {R"([{"frames": 1, "seconds": 1}])", "script step 0", "one step per object"},
        {R"(["frames"])", "script step 0", "a step is an object"},
        {R"([{"seconds": "two"}])", "script step 0 (seconds)", "expected a number"},
        {R"([{"tap": [1]}])", "script step 0 (tap)", "expected [X, Y]"},
        {R"([{"tap": [1, 2], "space": "moon"}])", "script step 0 (tap)", "\"world\" or \"screen\""},
        {R"([{"tap": [1, 2], "spaec": "world"}])", "script step 0 (tap)", "does not take 'spaec'"},
        {R"([{"drag": {"from": [0, 0]}}])", "script step 0 (drag)", "\"to\""},
        {R"([{"drag": {"from": [0, 0], "to": [1, 1], "speed": 2}}])", "script step 0 (drag)",
         "unknown key 'speed'"},
        {R"([{"scene": "Nowhere"}])", "script step 0 (scene)", "no scene named 'Nowhere'"},
        {R"([{"query": "weather"}])", "script step 0 (query)", "unknown query 'weather'"},
        {R"([{"press": "Nobody"}])", "script step 0 (press)", "no element named 'Nobody'"},
        {R"([{"press": "Ground"}])", "script step 0 (press)", "'Ground' has nothing to press"},
        {R"([{"timescale": -1}])", "script step 0 (timescale)", "outside"},
        {R"([{"key": "NoSuchKey"}])", "script step 0 (key)", "unknown key"},
        {R"([{"key": "Hyper+Z"}])", "script step 0 (key)", "unknown modifier"},
        {R"([{"screenshot": ""}])", "script step 0 (screenshot)", "file name"},
        // Points beyond the world (1e39 is not even a float) never reach it.
        {R"([{"tap": [1e39, 0]}])", "script step 0 (tap)", "outside the world's bounds"},
        {R"([{"tap": [0, -20000], "space": "world"}])", "script step 0 (tap)", "outside the world's bounds"},
        {R"([{"drag": {"from": [0, 0], "to": [1e30, 1]}}])", "script step 0 (drag)", "outside the world's bounds"},
        {R"([{"spawn": {"template": "Human", "at": [1e39, 0]}}])", "script step 0 (spawn)",
         "outside the world's bounds"},
        {R"([{"spawn": {"template": "Human", "at": [0, -1e6]}}])", "script step 0 (spawn)",
         "outside the world's bounds"},
    };
    // Place and reason are searched for separately, so the wording between them may change freely.
    // The "jump" case has a good step in front of it and must be reported as step 1, which fixes
    // that steps count from 0.
    for (const auto& [steps, where, what] : cases) {
        SCOPED_TRACE(steps);
        EXPECT_EQ(Run(steps), 2);
        EXPECT_NE(err.str().find(where), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(what), std::string::npos) << err.str();
    }
}

TEST_F(DriverScriptTest, StepsAfterAFailureDoNotRun) {
    EXPECT_EQ(Run(R"([{"query": "time"}, {"jump": 1}, {"query": "time"}])"), 2);
    std::string printed = out.str();
    // One line break means one printed answer: the first query ran before the bad step, and the
    // query after it did not.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
}

TEST_F(DriverScriptTest, ScriptFilesThatAreNotScripts) {
    // The files below are written straight into this directory, and a stream does not create
    // missing folders.
    std::filesystem::create_directories(dataDir);
    auto write = [&](const char* name, const char* text) {
        std::filesystem::path p = dataDir / name;
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the path is returned and read.
        std::ofstream(p) << text;
        return p;
    };
    EXPECT_EQ(driver->RunFile(dataDir / "missing.json", err), 2);
    EXPECT_NE(err.str().find("cannot read script"), std::string::npos);
    // Files the reader refuses: each is a bad script (exit 2) naming the file, never an abort.
    const std::pair<std::string, const char*> refused[] = {
        {"{\"steps\": [{\"frames\": 1}", "invalid JSON"},
        {R"({"steps": [{"frames": 1e999}]})", "number overflow"},
        {R"({"steps": [{"seconds": -1e400}]})", "number overflow"},
        {"{\"steps\": [{\"press\": " + std::string(100000, '[') + std::string(100000, ']') + "}]}",
         "nested deeper than"},
        {"{\"steps\": " + std::string(300000, '[') + "}", "nested deeper than"},
    };
    for (const auto& [text, what] : refused) {
        // RunFile is called directly with the shared err stream, so the text of the previous case
        // is dropped here. Otherwise the searches could match an older message and the length
        // check would measure several at once.
        err.str("");
        std::ofstream(dataDir / "refused.json") << text;
        // A failure prints just the first 60 characters, as some of these scripts hold hundreds of
        // thousands of brackets.
        EXPECT_EQ(driver->RunFile(dataDir / "refused.json", err), 2) << text.substr(0, 60);
        EXPECT_NE(err.str().find("script " + (dataDir / "refused.json").string() + ": invalid JSON"),
                  std::string::npos)
            << err.str();
        EXPECT_NE(err.str().find(what), std::string::npos) << err.str();
        EXPECT_LT(err.str().size(), 400u) << "the message quotes a short excerpt only";
    }
    // This is valid JSON, but a bare list: the reader wants an object with the list under "steps",
    // as in the good file two checks further down.
    EXPECT_EQ(driver->RunFile(write("list.json", "[{\"frames\": 1}]"), err), 2);
    EXPECT_NE(err.str().find("\"steps\" list"), std::string::npos);
    EXPECT_EQ(driver->RunFile(write("good.json", "{\"steps\": [{\"frames\": 3}]}"), err), 0);
}

TEST_F(DriverScriptTest, UnwritableScreenshotIsAMachineFailure) {
    std::filesystem::create_directories(dataDir);
    // A plain file takes the place where the screenshot's path needs a directory, so the image
    // cannot be created beneath it.
    std::ofstream(dataDir / "file") << "x";
    EXPECT_EQ(Run(R"([{"screenshot": ")" + (dataDir / "file" / "shot.png").string() + R"("}])"), 1);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos);
}

TEST_F(DriverScriptTest, EachQueryPrintsOneLineNamedAfterIt) {
    host->store().SetInt("Coins", 5);
    host->store().SetString("Name", "Bob");
    // Eleven steps give ten lines, because "frames" prints nothing. It stands before the render
    // query so that a frame has been drawn by the time the draw calls are read.
    auto lines = RunOk(R"([{"query": "store"}, {"query": "screen"}, {"query": "camera"}, {"query": "objects"},
                           {"query": "physics"}, {"query": "time"}, {"query": "audio"}, {"query": "haptics"},
                           {"query": "ui"}, {"frames": 1}, {"query": "render"}])");
    ASSERT_EQ(lines.size(), 10u);
    const char* names[] = {"store", "screen", "camera",  "objects", "physics",
                           "time",  "audio",  "haptics", "ui",      "render"};
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(lines[i].is_object());
        // A size of 1 together with the name check means that the query's name is the sole key of
        // its line.
        EXPECT_EQ(lines[i].size(), 1u);
        EXPECT_TRUE(lines[i].contains(names[i])) << lines[i].dump();
    }
    EXPECT_EQ(lines[0]["store"], (Json{{"Coins", 5}, {"Name", "Bob"}}));
    EXPECT_EQ(lines[1]["screen"], (Json{{"current", nullptr}, {"last", nullptr}, {"popups", Json::array()}}));
    EXPECT_EQ(lines[2]["camera"]["position"], (Json{0, 4, -10}));
    EXPECT_EQ(lines[2]["camera"]["size"], 5);
    const Json& objects = lines[3]["objects"];
    ASSERT_EQ(objects.size(), 15u);  // camera, ground, 12 boxes, controls
    EXPECT_EQ(objects[0]["name"], "Main Camera");
    // Index 0 is the camera and index 1 the ground, so the first box is at index 2.
    EXPECT_EQ(objects[2]["name"], "Box1");
    EXPECT_EQ(objects[2]["active"], true);
    EXPECT_EQ(objects[2]["layer"], 0);
    EXPECT_NEAR(objects[2]["rotation"].get<float>(), 10, 1e-3);
    EXPECT_EQ(lines[4]["physics"]["bodies"].size(), 12u);
    EXPECT_EQ(lines[5]["time"]["scene"], "TestBoxes");
    EXPECT_EQ(lines[8]["ui"], Json::array());  // the test scene has no interface
    EXPECT_GT(lines[9]["render"]["drawCalls"].get<int>(), 0);
}

TEST_F(DriverScriptTest, StoreIsWrittenToTheDataDirectoryAtTheEnd) {
    host->store().SetInt("HighScore", 42);
    host.reset();  // closing the game saves
    // The store is opened again from the directory, so the value must have gone through the disk
    // and not merely through the live host's memory.
    auto store = KeyValueStore::OpenDirectory(dataDir);
    EXPECT_EQ(store.GetInt("HighScore"), 42);
}

// Gives a bare object something to press, and counts the clicks so that a test can tell one press
// from two.
class ClickCounter : public Component, public IPointerClickHandler {
public:
    void OnPointerClick() override { ++clicks; }
    int clicks = 0;
};

TEST_F(DriverScriptTest, PressClicksObjectsByNameOrPath) {
    // Go is a child of Panel, so the bare name and the path both lead to the same counter, which
    // ends at 2.
    auto* panel = GameObject::Create("Panel");
    auto* go = GameObject::Create("Go", &panel->transform());
    auto* counter = go->AddComponent<ClickCounter>();
    RunOk(R"([{"press": "Go"}, {"press": "Panel/Go"}])");
    EXPECT_EQ(counter->clicks, 2);
    counter->SetEnabled(false);
    EXPECT_EQ(Run(R"([{"press": "Go"}])"), 2);  // a disabled handler does not answer
}

TEST_F(DriverScriptTest, PressHandlersAddedLaterAreAskedFirst) {
    std::vector<std::string> asked;
    Json lastValue;
    // The returned value says whether the press was taken. "Play" gives true and the step
    // succeeds; "Quit" gives false, so the driver goes on to look for an object of that name and
    // fails with 2.
    driver->AddPressHandler([&](ScriptDriver&, const std::string& name, const Json& value) {
        asked.push_back(name);
        lastValue = value;
        return name == "Play";
    });
    RunOk(R"([{"press": "Play", "value": 0.5}])");
    EXPECT_EQ(lastValue, 0.5);
    EXPECT_EQ(Run(R"([{"press": "Quit"}])"), 2);  // not its element, and no object by that name
    EXPECT_EQ(asked, (std::vector<std::string>{"Play", "Quit"}));
    // The second press had no "value" key, and the handler then gets null, which replaces the
    // earlier 0.5.
    EXPECT_TRUE(lastValue.is_null());
}

TEST_F(DriverScriptTest, AddedQueriesAndStepsJoinTheScript) {
    // The callback returns the bare value 42, and the driver wraps it under the query's name,
    // giving {"answer": 42}.
    driver->AddQuery("answer", [](GameHost&) { return Json(42); });
    int seen = 0;
    // The handler gets the value of the step's own key, here 7. It writes to a local by reference,
    // so the step must not run once this test has returned.
    driver->AddStep("poke", [&](ScriptDriver&, const Json& args, const Json&) { seen = args.get<int>(); },
                    {});
    auto lines = RunOk(R"([{"poke": 7}, {"query": "answer"}])");
    EXPECT_EQ(seen, 7);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (Json{{"answer", 42}}));
}

// Where the primary pointer was in the world when it went down.
class PointerProbe : public Component {
public:
    // Button edges belong to a single frame, so they are sampled on each update and the point is
    // converted at once with the camera as it stands in that frame.
    void Update() override {
        Input* input = Input::Current();
        if (input->GetMouseButtonDown(0))
            downAt = Camera::main()->ScreenToWorldPoint(Vec3{input->mousePosition(), 0}).xy();
        if (input->GetMouseButtonUp(0)) ++ups;
    }
    // The starting point lies far from the points tapped here, so a press that never arrives fails
    // the position checks.
    Vec2 downAt{-99, -99};
    int ups = 0;
};

TEST_F(DriverScriptTest, TapsLandOnTheWorldPointOrTheScreenPoint) {
    auto* probe = GameObject::Create("Probe")->AddComponent<PointerProbe>();
    RunOk(R"([{"frames": 1}, {"tap": [1.5, 2.25], "space": "world"}])");
    EXPECT_NEAR(probe->downAt.x, 1.5f, 1e-3f);
    EXPECT_NEAR(probe->downAt.y, 2.25f, 1e-3f);
    EXPECT_EQ(probe->ups, 1);
    RunOk(R"([{"tap": [640, 360]}])");  // the centre of the frame is the camera's position
    EXPECT_NEAR(probe->downAt.x, 0, 1e-2f);
    // The camera stands at height 4, which is why the middle of the screen gives y = 4 and not 0.
    EXPECT_NEAR(probe->downAt.y, 4, 1e-2f);
    EXPECT_EQ(probe->ups, 2);
}

TEST_F(DriverScriptTest, FramesAndSecondsRunWholeFramesOfASixtiethOfASecond) {
    // Setting up may have run frames already, so the count is taken as a difference from this
    // start.
    long start = Ask("time")["frame"];
    RunOk(R"([{"frames": 7}, {"seconds": 0.5}, {"seconds": 0}])");
    // 7 frames, plus 0.5 s at 60 frames a second = 30, plus 0 for zero seconds, makes 37.
    EXPECT_EQ(Ask("time")["frame"].get<long>() - start, 37);
    // No start value is subtracted here, so the check needs the unscaled clock to stand at zero
    // before the script; 37 / 60 is about 0.617 s.
    EXPECT_NEAR(Ask("time")["unscaledTime"].get<double>(), 37 / 60.0, 1e-4);
}

}  // namespace
}  // namespace bb::scenario
