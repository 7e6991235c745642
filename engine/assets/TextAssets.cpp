/*
 * Looks resources up by path under a list of root folders and reads the hit whole into a string.
 * LoadTextAsset chains the two steps, and a failure of either comes back as an empty optional.
 */
#include "engine/assets/TextAssets.h"

#include <fstream>
#include <sstream>

namespace bb {

std::vector<std::filesystem::path>& AssetRoots() {
    static std::vector<std::filesystem::path> roots{BRAWLBOX_ASSET_DIR, BRAWLBOX_GENERATED_DIR};
    return roots;
}

std::optional<std::filesystem::path> FindAssetFile(std::string_view resourcePath) {
    static const char* const kExtensions[] = {"", ".json", ".txt"};
    // Roots outrank extensions: a .txt in the first root wins over a .json in the second.
    for (const auto& root : AssetRoots()) {
        for (const char* ext : kExtensions) {
            std::filesystem::path candidate = root / (std::string(resourcePath) + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    // Binary mode keeps line endings as stored.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return std::move(out).str();
}

std::optional<std::string> LoadTextAsset(std::string_view resourcePath) {
    auto file = FindAssetFile(resourcePath);
    if (!file) return std::nullopt;
    return ReadFileBytes(*file);
}

}  // namespace bb
