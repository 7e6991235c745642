#pragma once
// Files players share: a scene or a mod written as one JSON file (pictures in the picture text
// format) into a folder the player picked, and read back from a file the player opened in the
// file browser or dropped onto the window. A file is checked whole before anything changes (size,
// nesting, what it holds, its pictures' sizes); when it would take the place of a slot or a mod
// the player is asked first (replace, keep both or cancel).
//
// Each kind of file (scene, mod) registers how it is checked and stored; the browser, the naming
// of exported files and the question are shared. Nothing read from a file ever becomes a path.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"

namespace game {

// Files larger than this are refused before they are read.
inline constexpr std::uintmax_t kMaxImportBytes = 32u << 20;
// The largest picture a shared file may carry, per side.
inline constexpr int kMaxImportPictureSide = 1024;

// The document of a shared file, or nothing with the player's message in *error: not a regular
// file, larger than kMaxImportBytes, not JSON, nested too deep, or not an object.
std::optional<bb::Json> ReadSharedFile(const std::filesystem::path& file, std::string* error);
// A picture in the picture text format ({"InformationInBytes", "numberOfElements", ...}): its PNG
// bytes, or the problem ("not a picture", "too large (W x H, ...)"); "" and no bytes for a picture
// without chunks.
std::string CheckPictureText(const bb::Json& picture, std::vector<uint8_t>* png);

// A file name made from a player's name: letters, digits, spaces, '-', '_' and brackets kept,
// every other character a '_', no leading dot or space, at most 60 characters; `fallback` when
// nothing is left.
std::string SafeFileStem(const std::string& name, const std::string& fallback);
// folder/stem + extension, or folder/"stem (2)" + extension, ... : a name no file has yet.
std::filesystem::path FreeFileIn(const std::filesystem::path& folder, const std::string& stem,
                                 const std::string& extension);

// A checked file waiting to be stored.
class PendingImport {
public:
    virtual ~PendingImport() = default;
    // "scene" or "mod", for the player's messages.
    virtual std::string What() const = 0;
    // The name it goes in under (the file's own, or the one given).
    virtual std::string Name() const = 0;
    // Why that name cannot be used ("" when it can).
    virtual std::string SetName(const std::string& name) = 0;
    // It would take the place of a slot or a mod of the player's.
    virtual bool WouldReplace() const = 0;
    // Stores it: over what it would replace, or beside it under a free name. "" on success.
    virtual std::string Store(bool replace) = 0;
};

// How one kind of file is checked: nothing (and the message in *error) when the document fails.
using SharedKindCheck =
    std::function<std::unique_ptr<PendingImport>(const bb::Json& doc, const std::string& what, std::string* error)>;
void RegisterSharedKind(const std::string& kind, SharedKindCheck check);

// Reads and checks a shared file of any registered kind.
std::unique_ptr<PendingImport> CheckSharedFile(const std::filesystem::path& file, std::string* error);

// The game's way: the file is checked; one that would replace something asks the player
// (PopupImportChoice). The outcome goes to `done` (the message and whether it worked) and, when
// something was stored, sharedFileImported is raised. Returns the problem when the file was
// refused at once ("" when it was imported or the question is open).
using ImportDone = std::function<void(const std::string& message, bool ok)>;
std::string ImportSharedFile(const std::filesystem::path& file, ImportDone done);
inline bb::Event<> sharedFileImported;

// The driver's way: into the slot or mod named in the file, or `as`; what exists is replaced only
// with `replace`. *imported receives the name it went in under.
std::string ImportSharedFileAs(const std::filesystem::path& file, const std::string& as, bool replace,
                               std::string* imported = nullptr);

// Opens the file browser on share files; a file opened there is imported as above.
void OpenImportBrowser(ImportDone done);
// Opens the file browser on folders; SAVE HERE writes through `write` (given the folder, it
// returns the message for the player and whether it worked).
void OpenExportBrowser(const std::string& title,
                       std::function<std::pair<std::string, bool>(const std::filesystem::path& folder)> write);

// A file dropped onto the window: imported (asking as above) over a sandbox map and in the
// creator's list; the player sees the outcome in a message.
void ImportDroppedFile(const std::string& path);

}  // namespace game
