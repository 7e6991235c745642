#pragma once
// Value kinds of the physics components, named as the game's code names them. Templates may write
// them as numbers or constant names ("Kinematic", "FreezePositionX|FreezeRotation").
#include <string_view>

namespace bb {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };
enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// Freeze flags; any combination.
enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) {
    return static_cast<RigidbodyConstraints2D>(~static_cast<int>(a) & 7);
}
// True when every flag of `flags` is set in `value`.
constexpr bool HasFlags(RigidbodyConstraints2D value, RigidbodyConstraints2D flags) {
    return (value & flags) == flags;
}

// Constant names, case-insensitive (found by argument lookup from the template reader).
bool ParseEnumName(std::string_view text, RigidbodyType2D& value);
bool ParseEnumName(std::string_view text, ForceMode2D& value);
bool ParseEnumName(std::string_view text, CollisionDetectionMode2D& value);
bool ParseEnumName(std::string_view text, RigidbodySleepMode2D& value);
bool ParseEnumName(std::string_view text, CapsuleDirection2D& value);
bool ParseEnumName(std::string_view text, RigidbodyConstraints2D& value);

const char* EnumName(RigidbodyType2D value);

}  // namespace bb
