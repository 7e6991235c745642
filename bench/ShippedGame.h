#pragma once
// The shipped game, headless, started at its loading scene on a fresh data folder of its own, with
// a script driver for a benchmark's set-up steps.
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "engine/driver/GameHost.h"
#include "engine/driver/ScriptDriver.h"
#include "game/startup/GameTypes.h"

namespace benchutil {

struct ShippedGame {
    std::filesystem::path dataDir;
    std::unique_ptr<bb::GameHost> host;
    std::unique_ptr<bb::ScriptDriver> driver;
    std::ostringstream lines;

    // `name` keeps the data folders of different benchmarks apart.
    explicit ShippedGame(const std::string& name) {
        game::RegisterGameTypes();
        dataDir = std::filesystem::temp_directory_path() /
                  ("brawlbox-bench-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        bb::HostOptions options;
        options.headless = true;
        options.dataDir = dataDir;
        options.sound = false;
        std::string error;
        host = bb::GameHost::Open(options, &error);
        if (!host) throw std::runtime_error(error);
        if (!host->engine().LoadSceneNow("SceneLoading")) throw std::runtime_error("no SceneLoading");
        driver = std::make_unique<bb::ScriptDriver>(*host, lines);
        game::RegisterGameDriver(*driver);
    }
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;
    ~ShippedGame() {
        driver.reset();
        host.reset();
        std::filesystem::remove_all(dataDir);
    }

    // Runs driver steps (a JSON array), throwing with the driver's message when one fails.
    void Steps(const std::string& steps) {
        std::ostringstream err;
        if (driver->Run(bb::Json::parse("{\"steps\": " + steps + "}"), err) != 0)
            throw std::runtime_error(err.str());
    }
};

}  // namespace benchutil
