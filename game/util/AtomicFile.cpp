/*
 * Writes the bytes to a temporary neighbour of the file and renames it over the target only once
 * the write has succeeded. Failures come back as text, and a failed write or rename also removes
 * the temporary file.
 */
#include "game/util/AtomicFile.h"

#include <fstream>
#include <system_error>

namespace game {

namespace fs = std::filesystem;

namespace {

std::string Reason(const std::error_code& ec) { return ec.message(); }

}  // namespace

std::string WriteFileAtomically(const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return "cannot make the folder " + file.parent_path().string() + ": " + Reason(ec);
    fs::path temp = file;
    temp += ".tmp";
    {
        // The stream lives in this inner block so that it is closed before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return "cannot write " + temp.string();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out now, so a full disk shows up in the check below.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return "cannot write " + temp.string() + " (is the disk full?)";
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        // A separate code keeps the rename's reason in ec for the message.
        std::error_code ignored;
        fs::remove(temp, ignored);
        return "cannot put " + file.string() + " in place: " + Reason(ec);
    }
    return "";
}

}  // namespace game
