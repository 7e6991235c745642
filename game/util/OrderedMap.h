#pragma once
// A map that iterates in insertion order (the order of the JSON text it was read from, or the order
// mods were added). Lookup is hashed; erasing keeps the order of the others.
#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <list>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace game {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) insert_or_assign(item.first, item.second);
    }
    OrderedMap(const OrderedMap& other) : items_(other.items_) { Reindex(); }
    // Keys are const, so list elements cannot be assigned: copy, then take the copy's nodes.
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) *this = OrderedMap(other);
        return *this;
    }
    // Moving a std::list keeps its iterators valid, so the index moves along unchanged.
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() {
        items_.clear();
        index_.clear();
    }

    iterator find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? items_.end() : it->second;
    }
    const_iterator find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? items_.end() : const_iterator(it->second);
    }
    bool contains(const K& key) const { return index_.contains(key); }

    // The value under the key, or nullptr.
    V* Find(const K& key) {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }

    V& at(const K& key) {
        if (V* value = Find(key)) return *value;
        throw std::out_of_range("OrderedMap has no such key");
    }
    const V& at(const K& key) const {
        if (const V* value = Find(key)) return *value;
        throw std::out_of_range("OrderedMap has no such key");
    }

    // Inserts a default value at the end when the key is new.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        if (auto it = find(key); it != end()) return {it, false};
        items_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                            std::forward_as_tuple(std::forward<Args>(args)...));
        auto last = std::prev(items_.end());
        index_.emplace(key, last);
        return {last, true};
    }

    // Replaces the value in place (keeping its position) or appends a new entry.
    template <class M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        auto [it, inserted] = try_emplace(key, std::forward<M>(value));
        if (!inserted) it->second = std::forward<M>(value);
        return {it, inserted};
    }

    std::size_t erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return 0;
        items_.erase(it->second);
        index_.erase(it);
        return 1;
    }

    // Same entries in the same order.
    bool operator==(const OrderedMap& other) const requires std::equality_comparable<V> {
        return items_ == other.items_;
    }

private:
    void Reindex() {
        index_.clear();
        for (auto it = items_.begin(); it != items_.end(); ++it) index_.emplace(it->first, it);
    }

    std::list<value_type> items_;
    std::unordered_map<K, iterator, Hash> index_;
};

}  // namespace game
