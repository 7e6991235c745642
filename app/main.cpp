// brawlbox: the game window, or a headless run of a scenario script.
//   brawlbox [--data-dir DIR] [--width W --height H] [--fullscreen]
//   brawlbox --headless [--data-dir DIR] --script FILE
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "game/figures/FigureDriver.h"
#include "game/figures/FigureTypes.h"
#include "game/shell/ShellTypes.h"
#include "tools/driver/GameHost.h"
#include "tools/driver/ScriptDriver.h"

namespace {

// Until the game's own screens exist, the game opens on the falling-boxes test scene.
constexpr const char* kStartScene = "TestBoxes";

struct Arguments {
    bb::HostOptions host;
    std::optional<std::string> script;
};

constexpr const char* kUsage =
    "usage: brawlbox [--data-dir DIR] [--width W] [--height H] [--fullscreen]\n"
    "       brawlbox --headless [--data-dir DIR] [--width W] [--height H] --script FILE\n";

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
        } else if (arg == "--fullscreen") {
            a.host.fullscreen = true;
        } else if (arg == "--data-dir") {
            if (!(v = value(i))) return std::nullopt;
            a.host.dataDir = v;
        } else if (arg == "--script") {
            if (!(v = value(i))) return std::nullopt;
            a.script = v;
        } else if (arg == "--width" || arg == "--height") {
            if (!(v = value(i)) || !size(v, arg == "--width" ? a.host.width : a.host.height))
                return std::nullopt;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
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

// The game's own component types, beside the engine's that the host registers.
void RegisterGameTypes() {
    game::RegisterShellTypes();
    game::RegisterFigureTypes();
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Arguments> args = Parse(argc, argv);
    if (!args) return 2;
    RegisterGameTypes();
    std::string error;
    std::unique_ptr<bb::GameHost> host = bb::GameHost::Open(args->host, &error);
    if (!host) {
        std::cerr << "brawlbox cannot start: " << error << "\n";
        return 1;
    }
    host->engine().LoadSceneNow(kStartScene);
    int code = 0;
    if (args->script) {
        bb::ScriptDriver driver(*host, std::cout);
        game::RegisterFigureDriver(driver);
        code = driver.RunFile(*args->script, std::cerr);
    } else {
        host->RunWindowLoop();
    }
    if (!host->FlushStore() && code == 0) code = 1;
    return code;
}
