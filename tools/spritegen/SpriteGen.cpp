/*
 * Gathers the generator's pictures and texts into one Output in memory and writes it to disk as a
 * separate step. GenerateAll goes through kinds, outfits, effects and the contact sheet in that
 * order and pairs each result with a relative path. WriteAll joins those paths to a folder, makes
 * the parent folders through MakeParent and stops at the first failure.
 */
#include "tools/spritegen/SpriteGen.h"

#include <fstream>
#include <system_error>

#include "engine/assets/Png.h"
#include "tools/spritegen/Clothes.h"
#include "tools/spritegen/Effects.h"
#include "tools/spritegen/Figures.h"
#include "tools/spritegen/Icons.h"
#include "tools/spritegen/Kinds.h"
#include "tools/spritegen/PartsJson.h"
#include "tools/spritegen/Sheet.h"

namespace spritegen {

Output GenerateAll() {
    Output out;
    for (const KindInfo& kind : Kinds()) {
        const BodyLayout layout = MakeLayout(kind.plan);
        const PartImages images = DrawFigure(kind, layout);
        const std::string dir = "Figures/" + std::string(kind.name) + "/";
        for (Part part : kAllParts) {
            out.images.emplace_back(dir + std::string(PartName(part)) + ".png",
                                    images[static_cast<std::size_t>(part)]);
        }
        out.texts.emplace_back(dir + "parts.json", PartsJson(kind, layout));
        // KindIcon composes the figure afresh from the kind, so it does not depend on the part
        // images stored above.
        out.images.emplace_back("Icons/" + std::string(kind.name) + ".png", KindIcon(kind));
    }
    for (const OutfitInfo& outfit : Outfits()) {
        // The reference is not const, so each picture can be moved out instead of copied. The path
        // string is complete before emplace_back moves the image.
        for (ClothesPiece& piece : DrawOutfit(outfit)) {
            out.images.emplace_back("Clothes/" + std::string(outfit.name) + "/" + piece.FileName() + ".png",
                                    std::move(piece.image));
        }
        out.texts.emplace_back("Clothes/" + std::string(outfit.name) + "/clothes.json", ClothesJson(outfit));
        out.images.emplace_back("Icons/Clothes" + std::string(outfit.name) + ".png", OutfitIcon(outfit));
    }
    for (auto& [name, image] : DrawEffects())
        out.images.emplace_back("FX/" + name + ".png", std::move(image));
    out.images.emplace_back("Debug/FiguresSheet.png", FiguresSheet());
    return out;
}

namespace {

bool MakeParent(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // Success is judged by ec, because the return value is also false when the folder already
    // exists.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return !ec;
}

}  // namespace

// Files written before a failure stay on disk, and error is left untouched on success.
bool WriteAll(const Output& output, const std::filesystem::path& dir, std::string& error) {
    for (const auto& [name, image] : output.images) {
        const std::filesystem::path file = dir / name;
        if (!MakeParent(file, error)) return false;
        if (!bb::SavePngFile(file, image)) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    for (const auto& [name, text] : output.texts) {
        const std::filesystem::path file = dir / name;
        if (!MakeParent(file, error)) return false;
        // Binary mode keeps each "\n" as a single byte on Windows too.
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        stream << text;
        // Flushing here brings out write errors that would otherwise surface in the destructor,
        // too late to report. A file that could not be opened is caught by the same test.
        if (!stream.flush()) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    return true;
}

}  // namespace spritegen
