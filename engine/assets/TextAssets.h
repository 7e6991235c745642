#pragma once
// Built-in text resources, found by resource path ("Config/MemoryItem") under the asset roots.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bb {

// The folders searched for resources, in order: the shipped assets, then the build's generated ones.
// Tests and tools may replace them.
std::vector<std::filesystem::path>& AssetRoots();

// Full path of the resource file, trying the path as given and with ".json" and ".txt".
std::optional<std::filesystem::path> FindAssetFile(std::string_view resourcePath);

// Text of the resource, or nothing when no such file exists.
std::optional<std::string> LoadTextAsset(std::string_view resourcePath);

// Whole contents of a file as bytes, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

}  // namespace bb
