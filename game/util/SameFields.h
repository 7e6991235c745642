#pragma once
// Field-by-field equality of two records through their Describe lists (the same lists the JSON
// mapper writes), so a record whose fields are all equal writes the same JSON text. Floats are
// compared bit for bit (0.0 and -0.0 are written differently). Derived accessors are not compared.
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

#include "game/util/JsonMapper.h"

namespace game {

template <class T>
bool SameFields(const T& a, const T& b);

namespace same_fields_detail {

// Collects each field's address and the comparison for its type, in Describe order.
struct FieldList {
    struct Entry {
        const void* field;
        bool (*same)(const void*, const void*);
    };
    std::vector<Entry> entries;

    template <class U>
    void Field(const char*, const U& value) {
        entries.push_back({&value, [](const void* x, const void* y) {
                               return SameFields(*static_cast<const U*>(x), *static_cast<const U*>(y));
                           }});
    }
    template <class Get>
    void Accessor(const char*, Get&&) {}
};

}  // namespace same_fields_detail

template <class T>
bool SameFields(const T& a, const T& b) {
    using namespace json_detail;
    if constexpr (std::is_floating_point_v<T>) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    } else if constexpr (IsOptional<T>::value) {
        return a.has_value() == b.has_value() && (!a || SameFields(*a, *b));
    } else if constexpr (IsVector<T>::value) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameFields(a[i], b[i])) return false;
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (a.size() != b.size()) return false;
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
            if (x->first != y->first || !SameFields(x->second, y->second)) return false;
        return true;
    } else if constexpr (JsonRecord<T>) {
        same_fields_detail::FieldList fa, fb;
        T::Describe(a, fa);
        T::Describe(b, fb);
        if (fa.entries.size() != fb.entries.size()) return false;
        for (std::size_t i = 0; i < fa.entries.size(); ++i)
            if (!fa.entries[i].same(fa.entries[i].field, fb.entries[i].field)) return false;
        return true;
    } else {
        return a == b;
    }
}

}  // namespace game
