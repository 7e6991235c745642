#pragma once
// Named keyboard actions of the desktop build. The keys behind them are listed in docs/controls.md.
#include <SDL_keycode.h>

#include <optional>
#include <string_view>

namespace bb {

enum class Shortcut { Back, Pause, SlowMotion, Undo, Clear, Fullscreen, Screenshot, FrameRate };
inline constexpr int kShortcutCount = 8;

const char* ShortcutName(Shortcut shortcut);
std::optional<Shortcut> ParseShortcut(std::string_view name);

// The action a key press stands for. Letter actions are left out while text is being typed.
std::optional<Shortcut> ShortcutForKey(SDL_Keycode key, Uint16 modifiers, bool typingText);

}  // namespace bb
