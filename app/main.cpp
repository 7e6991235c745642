// brawlbox: the game window, or a headless run of a scenario script.
//   brawlbox [--data-dir DIR] [--asset-dir DIR] [--width W --height H] [--fullscreen]
//   brawlbox --headless [--data-dir DIR] [--asset-dir DIR] --script FILE
//   brawlbox --version
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "engine/assets/TextAssets.h"
#include "engine/core/Log.h"
#include "engine/core/StopSignal.h"
#include "engine/driver/GameHost.h"
#include "engine/driver/ScriptDriver.h"
#include "game/config/ConfigManager.h"
#include "game/startup/GameTypes.h"

namespace {

// The first scene holds the game manager and the screen manager; its loading screen leads to the
// main menu. The test scene "TestBoxes" stays loadable by name.
constexpr const char* kStartScene = "SceneLoading";

struct Arguments {
    bb::HostOptions host;
    std::optional<std::string> script;
    std::optional<std::filesystem::path> assetDir;
};

constexpr const char* kUsage =
    "usage: brawlbox [--data-dir DIR] [--asset-dir DIR] [--width W] [--height H] [--fullscreen]\n"
    "       brawlbox --headless [--data-dir DIR] [--asset-dir DIR] [--width W] [--height H] --script FILE\n"
    "       brawlbox --version\n"
    "  --data-dir DIR   keep the player's progress in DIR (default: the per-user data folder)\n"
    "  --asset-dir DIR  a folder of assets searched before the shipped ones (mods, tests)\n"
    "  --script FILE    play a scenario script (docs/driver.md); with --headless, no window\n"
    "  --verbose        also log debug traces (every item contact, ...)\n";

// The arguments, or nothing after printing why they are wrong.
std::optional<Arguments> Parse(int argc, char** argv) {
    Arguments a;
    auto value = [&](int& i) -> const char* {
        if (i + 1 >= argc) {
            std::cerr << argv[i] << " needs a value\n" << kUsage;
            return nullptr;
        }
        return argv[++i];
    };
    auto size = [&](const char* text, int& out) {
        char* end = nullptr;
        long v = std::strtol(text, &end, 10);
        if (!*text || *end || v < 64 || v > 16384) {
            std::cerr << "window size must be a whole number from 64 to 16384, got '" << text << "'\n";
            return false;
        }
        out = static_cast<int>(v);
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const char* v = nullptr;
        if (arg == "--headless") {
            a.host.headless = true;
        } else if (arg == "--verbose") {
            bb::SetDebugLog(true);
        } else if (arg == "--fullscreen") {
            a.host.fullscreen = true;
        } else if (arg == "--data-dir") {
            if (!(v = value(i))) return std::nullopt;
            a.host.dataDir = v;
        } else if (arg == "--asset-dir") {
            if (!(v = value(i))) return std::nullopt;
            a.assetDir = v;
        } else if (arg == "--script") {
            if (!(v = value(i))) return std::nullopt;
            a.script = v;
        } else if (arg == "--width" || arg == "--height") {
            if (!(v = value(i)) || !size(v, arg == "--width" ? a.host.width : a.host.height))
                return std::nullopt;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        } else if (arg == "--version") {
            std::cout << "brawlbox " BRAWLBOX_VERSION "\n";
            std::exit(0);
        } else {
            std::cerr << "unknown argument '" << arg << "'\n" << kUsage;
            return std::nullopt;
        }
    }
    if (a.host.headless && !a.script) {
        std::cerr << "--headless needs --script FILE\n" << kUsage;
        return std::nullopt;
    }
    return a;
}

// Loads the first scene; a broken configuration asset stops the start with its name and place.
bool StartGame(bb::GameHost& host) {
    try {
        if (host.engine().LoadSceneNow(kStartScene)) return true;
        std::cerr << "brawlbox cannot start: the scene " << kStartScene << " is missing\n";
    } catch (const game::ConfigError& e) {
        std::cerr << "brawlbox cannot start: " << e.what() << "\n";
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Arguments> args = Parse(argc, argv);
    if (!args) return 2;
    if (args->assetDir) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*args->assetDir, ec)) {
            std::cerr << "--asset-dir: no folder " << args->assetDir->string() << "\n";
            return 2;
        }
        bb::AssetRoots().insert(bb::AssetRoots().begin(), *args->assetDir);
    }
    game::RegisterGameTypes();
    // SIGTERM and Ctrl+C end the run after the current frame, saved, as closing the window does.
    bb::InstallStopSignalHandlers();
    std::string error;
    std::unique_ptr<bb::GameHost> host = bb::GameHost::Open(args->host, &error);
    if (!host) {
        std::cerr << "brawlbox cannot start: " << error << "\n";
        if (!args->host.headless)
            std::cerr << "Without a display, scripts run with: brawlbox --headless --script FILE "
                         "(docs/driver.md)\n";
        return 1;
    }
    if (!StartGame(*host)) return 1;
    int code = 0;
    if (args->script) {
        bb::ScriptDriver driver(*host, std::cout);
        game::RegisterGameDriver(driver);
        code = driver.RunFile(*args->script, std::cerr);
    } else {
        host->RunWindowLoop();
    }
    if (!host->FlushStore() && code == 0) code = 1;
    return code;
}
