/*
 * Turns key presses into named actions, and converts those actions to and from their text names.
 * The key lookup has two stages: special keys are answered first, even while text is being typed,
 * and letters are looked at only after the typing and Alt checks. A name or key without a match
 * gives an empty optional.
 */
#include "engine/input/Shortcut.h"

#include <array>

namespace bb {

namespace {
// Indexed by the enum's value, so the order must follow Shortcut's declaration. With too few names
// the last entries would be null, which ParseShortcut cannot compare against.
constexpr std::array<const char*, kShortcutCount> kNames = {"Back",  "Pause",      "SlowMotion", "Undo",
                                                            "Clear", "Fullscreen", "Screenshot", "FrameRate"};
}  // namespace

const char* ShortcutName(Shortcut shortcut) {
    return kNames[static_cast<int>(shortcut)];
}

std::optional<Shortcut> ParseShortcut(std::string_view name) {
    for (int i = 0; i < kShortcutCount; ++i)
        if (name == kNames[i]) return static_cast<Shortcut>(i);
    return std::nullopt;
}

std::optional<Shortcut> ShortcutForKey(SDL_Keycode key, Uint16 modifiers, bool typingText) {
    const bool alt = modifiers & KMOD_ALT;
    const bool ctrl = modifiers & KMOD_CTRL;
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Shortcut::Back;
        case SDLK_F11:
            return Shortcut::Fullscreen;
        case SDLK_RETURN:
            if (alt) return Shortcut::Fullscreen;
            return std::nullopt;
        case SDLK_F12:
        case SDLK_PRINTSCREEN:
            return Shortcut::Screenshot;
        case SDLK_F3:
            return Shortcut::FrameRate;
        case SDLK_PAUSE:
            return Shortcut::Pause;
        default:
            break;
    }
    // Letters belong to a text field while one has the keyboard; a modifier other than Ctrl+Z makes
    // them something else (Ctrl+C copies).
    if (typingText || alt) return std::nullopt;
    // Z gives Undo with or without Ctrl, but Ctrl+P gives nothing.
    if (ctrl) return key == SDLK_z ? std::optional(Shortcut::Undo) : std::nullopt;
    switch (key) {
        case SDLK_p:
            return Shortcut::Pause;
        case SDLK_s:
            return Shortcut::SlowMotion;
        case SDLK_z:
            return Shortcut::Undo;
        case SDLK_c:
            return Shortcut::Clear;
        default:
            return std::nullopt;
    }
}

}  // namespace bb
