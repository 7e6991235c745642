/*
 * Converts between enum constants and their names. Each ParseEnumName overload holds a table for
 * its type and passes it to Lookup, which trims the text and compares without regard to case. The
 * constraints overload also splits its text into several flags. Failure returns false and leaves
 * the caller's value as it was.
 */
#include "engine/physics/PhysicsEnums.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace bb {

namespace {

// The sizes must be compared first, because std::equal is given no end for b. The casts to
// unsigned char matter too: std::tolower is undefined for negative char values.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Only narrows the view, so the result refers to the caller's text. Text of nothing but spaces
// becomes empty.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The table size N is deduced from the array. Writes `value` only on a match, which is what lets
// callers keep a default in it.
template <class E, size_t N>
bool Lookup(std::string_view text, E& value, const std::pair<const char*, E> (&names)[N]) {
    text = Trim(text);
    for (const auto& [name, e] : names)
        if (SameText(text, name)) {
            value = e;
            return true;
        }
    return false;
}

}  // namespace

bool ParseEnumName(std::string_view text, RigidbodyType2D& value) {
    static const std::pair<const char*, RigidbodyType2D> names[] = {{"Dynamic", RigidbodyType2D::Dynamic},
                                                                    {"Kinematic", RigidbodyType2D::Kinematic},
                                                                    {"Static", RigidbodyType2D::Static}};
    return Lookup(text, value, names);
}

bool ParseEnumName(std::string_view text, ForceMode2D& value) {
    static const std::pair<const char*, ForceMode2D> names[] = {{"Force", ForceMode2D::Force},
                                                                {"Impulse", ForceMode2D::Impulse}};
    return Lookup(text, value, names);
}

bool ParseEnumName(std::string_view text, CollisionDetectionMode2D& value) {
    static const std::pair<const char*, CollisionDetectionMode2D> names[] = {
        {"Discrete", CollisionDetectionMode2D::Discrete},
        {"Continuous", CollisionDetectionMode2D::Continuous}};
    return Lookup(text, value, names);
}

bool ParseEnumName(std::string_view text, RigidbodySleepMode2D& value) {
    static const std::pair<const char*, RigidbodySleepMode2D> names[] = {
        {"NeverSleep", RigidbodySleepMode2D::NeverSleep},
        {"StartAwake", RigidbodySleepMode2D::StartAwake},
        {"StartAsleep", RigidbodySleepMode2D::StartAsleep}};
    return Lookup(text, value, names);
}

bool ParseEnumName(std::string_view text, CapsuleDirection2D& value) {
    static const std::pair<const char*, CapsuleDirection2D> names[] = {
        {"Vertical", CapsuleDirection2D::Vertical}, {"Horizontal", CapsuleDirection2D::Horizontal}};
    return Lookup(text, value, names);
}

// Adds up the parts in a local result: "FreezePositionX|FreezeRotation" gives 1 | 4 = 5.
bool ParseEnumName(std::string_view text, RigidbodyConstraints2D& value) {
    static const std::pair<const char*, RigidbodyConstraints2D> names[] = {
        {"None", RigidbodyConstraints2D::None},
        {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
        {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
        {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
        {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
        {"FreezeAll", RigidbodyConstraints2D::FreezeAll}};
    // Flags combine with '|' or ','.
    RigidbodyConstraints2D result = RigidbodyConstraints2D::None;
    while (true) {
        size_t cut = text.find_first_of("|,");
        RigidbodyConstraints2D part;
        // Without a separator `cut` is npos and substr takes the whole rest. An empty part matches
        // no name, so "FreezeAll|" fails as a whole.
        if (!Lookup(text.substr(0, cut), part, names)) return false;
        result = result | part;
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + 1);
    }
    // Stored only after the last part is known, so a bad later part cannot leave half the flags
    // behind.
    value = result;
    return true;
}

const char* EnumName(RigidbodyType2D value) {
    switch (value) {
        case RigidbodyType2D::Dynamic:
            return "Dynamic";
        case RigidbodyType2D::Kinematic:
            return "Kinematic";
        case RigidbodyType2D::Static:
            return "Static";
    }
    // Reached only by a number cast to the enum that is none of its constants.
    return "Dynamic";
}

}  // namespace bb
