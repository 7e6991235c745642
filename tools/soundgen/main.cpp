// Writes the game's synthesized sound effects as WAV files:
//   soundgen OUT_DIR [--stamp FILE]    every clip into OUT_DIR, then touches FILE
//   soundgen --list                    names and descriptions
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/soundgen/Recipes.h"
#include "tools/soundgen/Wav.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    using namespace soundgen;
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const Recipe& r : Recipes()) std::printf("%s\t%s\n", r.name, r.what);
        return 0;
    }
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--stamp")) {
        std::fprintf(stderr, "usage: soundgen OUT_DIR [--stamp FILE] | soundgen --list\n");
        return 2;
    }
    fs::path out = argv[1];
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    for (const Recipe& r : Recipes()) {
        fs::path file = out / (std::string(r.name) + ".wav");
        if (!WriteWav(file, Render(r), kRate)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    if (argc == 4) std::ofstream(argv[3]) << Recipes().size() << " sounds\n";
    return 0;
}
