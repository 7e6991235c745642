#pragma once
// Writing a whole file so that a failure leaves the old one whole.
#include <filesystem>
#include <string>

namespace game {

// Writes bytes through "<file>.tmp" renamed into place (making the file's folder when needed);
// "" on success, else the reason.
std::string WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes);

}  // namespace game
