/*
 * Gives each test its own running game and turns JSON steps into output a test can check. Setup
 * opens a host on a per-test data folder and then a script driver on that host. Running steps goes
 * through the driver into `out`, whose lines are parsed back for the test. The driver is built on
 * the host, so both closing and reopening drop the driver first.
 */
#include "scenarios/ScenarioFixture.h"

#include <unistd.h>

#include <atomic>

#include "game/startup/GameTypes.h"
#include "game/util/GameRandom.h"

namespace bb::scenario {

void ScenarioTest::SetUp() {
    // The process id separates test processes running side by side; the counter separates tests
    // within one process.
    static std::atomic<int> serial{0};
    dataDir = std::filesystem::temp_directory_path() /
              ("brawlbox-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(dataDir);
    // The same types as the game binary registers.
    game::RegisterGameTypes();
    // Every scenario meets the same chances, whatever ran before it in the process.
    game::SeedGameRandom(20261225);
    std::string error;
    host = GameHost::Open(Options(), &error);
    // ASSERT leaves only this function, so an overriding SetUp must check HasFatalFailure() before
    // using the host.
    ASSERT_TRUE(host) << error;
    ASSERT_TRUE(host->engine().LoadSceneNow("TestBoxes"));
    driver = std::make_unique<ScriptDriver>(*host, out);
    game::RegisterGameDriver(*driver);  // the same steps and queries as the game binary has
}

HostOptions ScenarioTest::Options() const {
    HostOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.sound = false;
    options.width = frameWidth;
    options.height = frameHeight;
    return options;
}

void ScenarioTest::ReopenGame(const std::function<void()>& whileClosed) {
    driver.reset();
    host.reset();
    if (whileClosed) whileClosed();
    std::string error;
    host = GameHost::Open(Options(), &error);
    ASSERT_TRUE(host) << error;
    driver = std::make_unique<ScriptDriver>(*host, out);
    game::RegisterGameDriver(*driver);
}

void ScenarioTest::TearDown() {
    driver.reset();
    host.reset();
    std::filesystem::remove_all(dataDir);
}

int ScenarioTest::Run(const std::string& stepsJson) {
    // Emptied per run, so RunOk parses only the lines its own steps printed.
    out.str("");
    err.str("");
    return driver->Run(Json::parse("{\"steps\": " + stepsJson + "}"), err);
}

std::vector<Json> ScenarioTest::RunOk(const std::string& stepsJson) {
    int code = Run(stepsJson);
    // EXPECT, since ASSERT cannot be used in a function that returns a value; parsing goes on
    // after a failure.
    EXPECT_EQ(code, 0) << err.str();
    std::vector<Json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

Json ScenarioTest::Body(const std::string& name) {
    Json physics = Ask("physics");
    for (const Json& b : physics["bodies"])
        if (b["name"] == name) return b;
    return nullptr;
}

}  // namespace bb::scenario
