#pragma once
// A headless game per test: offscreen video, no sound device, a fresh temporary data folder, the
// start scene loaded, and a script driver whose query lines are collected.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/driver/GameHost.h"
#include "engine/driver/ScriptDriver.h"

namespace bb::scenario {

class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Quits the game and opens it again on the same data folder, with a new driver and no scene
    // loaded; `whileClosed` runs in between, while nothing holds the data folder.
    void ReopenGame(const std::function<void()>& whileClosed = {});

    // Runs {"steps": <steps>} and returns the exit code; query lines land in lines().
    int Run(const std::string& stepsJson);
    // Runs and expects success, returning the query lines printed by these steps.
    std::vector<Json> RunOk(const std::string& stepsJson);
    Json Ask(const std::string& query) { return driver->Ask(query); }
    // The body of that name in the physics query, or null.
    Json Body(const std::string& name);

    // The frame's size; a test class sets another one in its constructor (a phone's, say).
    int frameWidth = 1280, frameHeight = 720;
    std::filesystem::path dataDir;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<ScriptDriver> driver;
    std::ostringstream out, err;

private:
    HostOptions Options() const;
};

}  // namespace bb::scenario
