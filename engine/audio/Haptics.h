#pragma once
// Short vibrations of a named kind. Desktop machines have none, so a pulse is only counted.
#include <optional>
#include <string_view>

namespace bb {

enum class HapticType {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    Rigid,
    Soft
};

const char* HapticTypeName(HapticType type);
bool ParseEnumName(std::string_view name, HapticType& type);

class Haptics {
public:
    Haptics();
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // The haptics of the running game, or nullptr.
    static Haptics* Current();
    // A pulse through the running game's haptics; nothing when there are none.
    static void Pulse(HapticType type);

    bool enabled = true;  // the player may turn vibration off
    int pulseCount() const { return count_; }
    std::optional<HapticType> lastPulse() const { return last_; }

private:
    void Record(HapticType type);
    int count_ = 0;
    std::optional<HapticType> last_;
    Haptics* previous_ = nullptr;
};

}  // namespace bb
