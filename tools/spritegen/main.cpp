// Writes the game's procedural pixel art as PNG files:
//   spritegen OUT_DIR [--stamp FILE]    every picture into OUT_DIR, then touches FILE
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/spritegen/SpriteGen.h"

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--stamp")) {
        std::fprintf(stderr, "usage: spritegen OUT_DIR [--stamp FILE]\n");
        return 2;
    }
    const spritegen::Output output = spritegen::GenerateAll();
    std::string error;
    if (!spritegen::WriteAll(output, argv[1], error)) {
        std::fprintf(stderr, "spritegen: %s\n", error.c_str());
        return 1;
    }
    if (argc == 4) {
        std::ofstream stamp(argv[3]);
        stamp << output.images.size() << " pictures, " << output.texts.size() << " texts\n";
        if (!stamp) {
            std::fprintf(stderr, "spritegen: cannot write %s\n", argv[3]);
            return 1;
        }
    }
    return 0;
}
