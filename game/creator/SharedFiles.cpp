/*
 * Checks a player's file, stores what it holds and reports the outcome. Both import entry points
 * and the file browser go through CheckSharedFile, which parses the document, picks the check
 * registered under its "kind" and gets back a PendingImport; nothing is stored until Store is
 * called on that object. A kind must therefore be registered before a file of that kind is opened.
 * A clash of names goes to PopupImportChoice, or is refused when the caller of ImportSharedFileAs
 * did not ask to replace. A successful Store here is followed by sharedFileImported, then by the
 * report to the caller.
 */
#include "game/creator/SharedFiles.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/assets/Png.h"
#include "engine/core/JsonText.h"
#include "game/creator/PopupImportChoice.h"
#include "game/creator/PopupPickPicture.h"
#include "game/creator/ScreenCreator.h"
#include "game/resources/PhotoManager.h"
#include "game/resources/PictureText.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PopupMessage.h"
#include "game/world/BattleManager.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// The map is built on the first call, so RegisterSharedKind works even from another file's static
// initializer, whatever order those run in.
std::map<std::string, SharedKindCheck>& Kinds() {
    static std::map<std::string, SharedKindCheck> kinds;
    return kinds;
}

// A file that cannot be opened, or is empty, gives an empty string and no error of its own;
// ReadSharedFile leaves it to the parser to refuse that text.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Has the signature of ImportDone, so ImportDroppedFile can pass it straight in as the callback.
// Failures are shown in red, successes in white.
void Tell(const std::string& message, bool ok) {
    PopupMessage::Create(message, ok ? bb::Color{1, 1, 1, 1} : bb::Color{1, 0.35f, 0.3f, 1}, 3);
}

}  // namespace

std::optional<bb::Json> ReadSharedFile(const fs::path& from, std::string* error) {
    const std::string what = from.filename().string();
    auto fail = [&](const std::string& why) -> std::optional<bb::Json> {
        if (error) *error = why;
        return std::nullopt;
    };
    // The error_code overloads keep the filesystem calls from throwing: a missing file simply
    // counts as not regular, and a size that cannot be read is reported through ec.
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return fail(what + " is not a file");
    const std::uintmax_t size = fs::file_size(from, ec);
    if (ec) return fail(what + " cannot be read");
    // Tested before ReadBytes so an oversized file is never loaded into memory. The limit itself
    // passes: exactly 33554432 bytes (32 MB) is accepted, one byte more is refused.
    if (size > kMaxImportBytes)
        return fail(what + " is too large to share (" + std::to_string(size >> 20) + " MB, at most " +
                    std::to_string(kMaxImportBytes >> 20) + " MB)");
    std::string parseError;
    std::optional<bb::Json> doc = bb::TryParseJsonText(ReadBytes(from), what, &parseError);
    if (!doc) return fail(parseError);
    // CheckSharedFile looks up "kind" by key right after this, which needs an object; a bare array
    // or number is valid JSON but stops here.
    if (!doc->is_object()) return fail(what + " is not a brawlbox scene or mod file");
    return doc;
}

// The return value is the problem text, so "" covers two cases: a good picture, with its bytes
// moved into *png, and no picture at all, with *png left untouched. Callers that care must tell
// them apart by the bytes. png may be null when only the check is wanted.
std::string CheckPictureText(const bb::Json& p, std::vector<uint8_t>* png) {
    if (p.is_null()) return "";
    if (!p.is_object()) return "not a picture";
    std::vector<std::string> chunks;
    if (auto info = p.find("InformationInBytes"); info != p.end()) {
        if (!info->is_array()) return "not a picture";
        for (const bb::Json& c : *info) {
            if (!c.is_string()) return "not a picture";
            chunks.push_back(c.get<std::string>());
        }
    }
    if (chunks.empty()) return "";  // no picture of its own
    // Stays 0 when the document has no "numberOfElements"; a value that is present but does not
    // read as an int refuses the picture.
    int count = 0;
    if (auto n = p.find("numberOfElements"); n != p.end() && !bb::ReadNumberAs(*n, count))
        return "not a picture";
    std::optional<std::vector<uint8_t>> bytes = DecodePictureText(chunks, count);
    std::optional<std::pair<int, int>> side = bytes ? bb::ReadPngSize(*bytes) : std::nullopt;
    if (!side) return "not a picture";
    // Either side alone can refuse it: 1024 x 1024 passes, while 1025 x 10 gives "too large (1025
    // x 10, at most 1024 a side)".
    if (side->first > kMaxImportPictureSide || side->second > kMaxImportPictureSide)
        return "too large (" + std::to_string(side->first) + " x " + std::to_string(side->second) +
               ", at most " + std::to_string(kMaxImportPictureSide) + " a side)";
    if (png) *png = std::move(*bytes);
    return "";
}

std::string SafeFileStem(const std::string& name, const std::string& fallback) {
    std::string out;
    // Read as unsigned char because isalnum is undefined for negative values. The c < 0x80 test
    // holds whatever the locale calls a letter, so each byte of a multi-byte UTF-8 character
    // becomes its own '_'.
    for (unsigned char c : name) {
        const bool kept = std::isalnum(c) || c == ' ' || c == '-' || c == '_' || c == '(' || c == ')';
        out += kept && c < 0x80 ? static_cast<char>(c) : '_';
    }
    // Dots and slashes are already '_' here, so this strips them from the front too: "../my map"
    // becomes "___my map" and then "my map". A name made up only of replaced characters ends up
    // empty and takes the fallback.
    const size_t start = out.find_first_not_of(" _");
    out = start == std::string::npos ? "" : out.substr(start);
    // Cutting at 60 can leave a space at the end, so trailing spaces are trimmed after the cut,
    // not before.
    if (out.size() > 60) out.resize(60);
    while (!out.empty() && (out.back() == ' ')) out.pop_back();
    return out.empty() ? fallback : out;
}

fs::path FreeFileIn(const fs::path& folder, const std::string& stem, const std::string& extension) {
    std::error_code ec;
    fs::path file = folder / (stem + extension);
    // Numbering starts at 2 because the plain name counts as the first: with "map.json" and "map
    // (2).json" present, the result is "map (3).json".
    for (int n = 2; fs::exists(file, ec) && n < 10000; ++n)
        file = folder / (stem + " (" + std::to_string(n) + ")" + extension);
    return file;
}

// Registering a kind again replaces its earlier check.
void RegisterSharedKind(const std::string& kind, SharedKindCheck check) { Kinds()[kind] = std::move(check); }

std::unique_ptr<PendingImport> CheckSharedFile(const fs::path& file, std::string* error) {
    std::optional<bb::Json> doc = ReadSharedFile(file, error);
    if (!doc) return nullptr;
    const std::string what = file.filename().string();
    // A missing "kind" comes back as null, which is not a string, so it meets the same refusal as
    // an unknown kind.
    const bb::Json kind = doc->value("kind", bb::Json());
    auto it = kind.is_string() ? Kinds().find(kind.get<std::string>()) : Kinds().end();
    if (it == Kinds().end()) {
        if (error) *error = what + " is not a brawlbox scene or mod file";
        return nullptr;
    }
    return it->second(*doc, what, error);
}

std::string ImportSharedFile(const fs::path& file, ImportDone done) {
    std::string error;
    std::unique_ptr<PendingImport> pending = CheckSharedFile(file, &error);
    if (!pending) {
        // A refusal is reported twice, through done and as the return value; a caller that passes
        // done should show only one of them.
        if (done) done(error, false);
        return error;
    }
    if (pending->WouldReplace()) {
        // Ownership of the checked file and the callback moves to the popup. The "" returned here
        // means the question is open, not that anything was stored.
        PopupImportChoice::Create(std::shared_ptr<PendingImport>(std::move(pending)), std::move(done));
        return "";
    }
    error = pending->Store(false);
    if (error.empty()) sharedFileImported.Invoke();
    if (done) done(error.empty() ? "Imported the " + pending->What() + " \"" + pending->Name() + "\"." : error,
                   error.empty());
    return error;
}

std::string ImportSharedFileAs(const fs::path& file, const std::string& as, bool replace, std::string* imported) {
    std::string error;
    std::unique_ptr<PendingImport> pending = CheckSharedFile(file, &error);
    if (!pending) return error;
    // The new name is set before WouldReplace is asked, so the clash is judged on the name the
    // import will really use.
    if (!as.empty())
        if (std::string why = pending->SetName(as); !why.empty()) return why;
    if (pending->WouldReplace() && !replace)
        return "there is already a " + pending->What() + " \"" + pending->Name() +
               "\": import it under another name or replace it";
    error = pending->Store(replace);
    if (!error.empty()) return error;
    sharedFileImported.Invoke();
    // Read after Store, since Store may have picked a free name.
    if (imported) *imported = pending->Name();
    return "";
}

void OpenImportBrowser(ImportDone done) {
    // The callback can run several times, because the browser stays open after a bad file; done is
    // therefore copied into it and never moved out.
    PopupPickPicture::CreateFor(
        PopupPickPicture::BrowseFor::SharedFile, "OPEN A SHARED FILE",
        [done](PopupPickPicture& browser, const fs::path& file) {
            std::string error;
            std::unique_ptr<PendingImport> pending = CheckSharedFile(file, &error);
            if (!pending) {
                browser.ShowProblem(error);  // the browser stays open: nothing changed
                return;
            }
            browser.Hide();
            if (pending->WouldReplace()) {
                PopupImportChoice::Create(std::shared_ptr<PendingImport>(std::move(pending)), done);
                return;
            }
            error = pending->Store(false);
            if (error.empty()) sharedFileImported.Invoke();
            if (done)
                done(error.empty() ? "Imported the " + pending->What() + " \"" + pending->Name() + "\"." : error,
                     error.empty());
        });
}

void OpenExportBrowser(const std::string& title,
                       std::function<std::pair<std::string, bool>(const fs::path& folder)> write) {
    // The browser is not hidden after a save, so write may be called again for another folder and
    // must not use up its state.
    PopupPickPicture::CreateFor(PopupPickPicture::BrowseFor::Folder, title,
                                [write](PopupPickPicture& browser, const fs::path& folder) {
                                    const auto [message, ok] = write(folder);
                                    if (ok) {
                                        browser.OpenFolder(folder);  // the new file is there to see
                                        browser.ShowDone(message);
                                    } else {
                                        browser.ShowProblem(message);
                                    }
                                });
}

// Decides by what is on screen, in this order: an open browser for shared files or folders takes
// the file, a picture being picked leaves it alone, and otherwise a battle or the creator's list
// imports it. Anywhere else the drop is ignored without a message.
void ImportDroppedFile(const std::string& path) {
    // The open file browser takes the file as if it were tapped there.
    if (PopupPickPicture* browser = PopupPickPicture::instance.Get();
        browser && browser->IsShown() && browser->browsing() != PopupPickPicture::BrowseFor::Picture) {
        browser->Choose(path);
        return;
    }
    GUIManager* gui = GUIManager::Instance();
    if (PhotoManager* photo = gui ? gui->photoManager() : nullptr; photo && photo->IsPicking()) return;
    ScreenCreator* creator = ScreenCreator::Instance();
    const bool inCreatorList = creator && creator->gameObject()->activeInHierarchy() && !creator->IsEditing();
    if (!BattleManager::Instance() && !inCreatorList) return;  // the editor takes dropped pictures
    // Only one question can be open at a time, so a second file is turned away until the first is
    // answered.
    if (PopupImportChoice* asking = PopupImportChoice::instance.Get(); asking && asking->IsShown()) {
        Tell("Answer the question about the last file first.", false);
        return;
    }
    ImportSharedFile(path, Tell);
}

}  // namespace game
