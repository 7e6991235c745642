#pragma once
// 16-bit mono PCM WAV files.
#include <filesystem>
#include <vector>

namespace soundgen {

// Writes samples in -1..1 (clipped) at the given rate. False when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate);

}  // namespace soundgen
