/*
 * Counts vibration pulses and remembers the last kind. The static Pulse reaches the current
 * instance, which a constructor replaces and the destructor restores, and names convert to kinds
 * through one table.
 */
#include "engine/audio/Haptics.h"

#include <array>

namespace bb {

namespace {
Haptics*& CurrentHaptics() {
    static Haptics* current = nullptr;
    return current;
}
// Indexed by HapticType's value, so the order must match the enum: Rigid is 7 in both.
constexpr std::array<const char*, 9> kNames = {"Selection",   "Success",     "Warning",
                                               "Failure",     "LightImpact", "MediumImpact",
                                               "HeavyImpact", "Rigid",       "Soft"};
}  // namespace

const char* HapticTypeName(HapticType type) {
    return kNames[static_cast<size_t>(type)];
}

bool ParseEnumName(std::string_view name, HapticType& type) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) {
            type = static_cast<HapticType>(i);
            return true;
        }
    // An unknown name leaves type untouched; the match is case-sensitive.
    return false;
}

Haptics::Haptics() {
    previous_ = CurrentHaptics();
    CurrentHaptics() = this;
}

Haptics::~Haptics() {
    if (CurrentHaptics() == this) CurrentHaptics() = previous_;
}

Haptics* Haptics::Current() {
    return CurrentHaptics();
}

void Haptics::Pulse(HapticType type) {
    if (Haptics* h = Current()) h->Record(type);
}

void Haptics::Record(HapticType type) {
    // While switched off, a pulse changes neither the count nor the last kind.
    if (!enabled) return;
    // A phone build would ask the vibration motor here; a desktop has none.
    ++count_;
    last_ = type;
}

}  // namespace bb
