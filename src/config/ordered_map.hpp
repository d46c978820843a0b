#pragma once
// A map that iterates in insertion order: tables keep their rows in line order, and a seeded
// random pick over Is() depends on that order.
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Cfg::H {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    /// Adds the pair unless the key is there already; false (and nothing changed) then.
    bool TryAdd(K key, V value) {
        auto [it, added] = index_.try_emplace(key, items_.size());
        if (!added) return false;
        items_.emplace_back(std::move(key), std::move(value));
        return true;
    }

    /// Adds the pair, or replaces the value of a key given before; the key keeps its place.
    void Set(K key, V value) {
        auto [it, added] = index_.try_emplace(key, items_.size());
        if (added) {
            items_.emplace_back(std::move(key), std::move(value));
        } else {
            items_[it->second].second = std::move(value);
        }
    }

    /// The value of `key`, or null. The pointer lives until the map changes.
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    void Clear() {
        items_.clear();
        index_.clear();
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    /// Equal when they hold the same pairs in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.items_ == b.items_; }

private:
    std::vector<value_type> items_;
    std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace Cfg::H
