/*
 * Stores the pairs in a linked list, which fixes the iteration order, and keeps a hash index from
 * each key to its list iterator, so a lookup hashes once and then reads the pair in place. The two
 * containers must hold the same keys at all times. Insertions go through try_emplace, which fills
 * the list before the index, and both erase forms remove from each. The index works because list
 * iterators survive changes to other elements.
 */
#pragma once

#include "platform/system/Exceptions.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <unordered_map>
#include <utility>

namespace System {

// A map that iterates in insertion order with hashed lookup. Erasing a key keeps the order of the
// others; re-inserting an erased key puts it at the end. Iterators stay valid until their own
// element is erased.
template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>> class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;
    using size_type = std::size_t;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items)
            insert_or_assign(item.first, item.second);
    }
    // The index holds iterators into its own map's list, so a copy has to be rebuilt pair by pair;
    // a member-wise copy would leave the new index pointing into the other map's nodes.
    OrderedMap(const OrderedMap& other) { CopyFrom(other); }
    // Moving can stay defaulted because a moved std::list hands over its nodes, and the iterators
    // in the moved index still point at them.
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            clear();
            CopyFrom(other);
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    size_type size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() {
        index_.clear();
        items_.clear();
    }

    iterator find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? items_.end() : it->second;
    }
    const_iterator find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? items_.end() : const_iterator(it->second);
    }
    bool contains(const K& key) const { return index_.find(key) != index_.end(); }

    // Adds at the end when absent; never moves an existing key.
    template <class... Args> std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        // A present key returns before args are touched, so a value passed as an rvalue is not
        // consumed when the result is false.
        if (auto it = index_.find(key); it != index_.end()) return {it->second, false};
        items_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                            std::forward_as_tuple(std::forward<Args>(args)...));
        auto last = std::prev(items_.end());
        // If the index insertion throws, the new node is taken off the list again, so that no pair
        // can be iterated but not found.
        try {
            index_.emplace(key, last);
        } catch (...) {
            items_.pop_back();
            throw;
        }
        return {last, true};
    }
    std::pair<iterator, bool> insert(const value_type& item) { return try_emplace(item.first, item.second); }
    template <class M> std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        auto [it, added] = try_emplace(key, std::forward<M>(value));
        // Forwarding value a second time is sound: added is false only when try_emplace left it
        // unread. The pair keeps its place, so assigning to "a" in {a, b} still iterates a first.
        if (!added) it->second = std::forward<M>(value);
        return {it, added};
    }
    // An absent key is added at the end with a value-initialized V, so reading map[key] on an int
    // map can insert a 0.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    V& at(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end())
            throw KeyNotFoundException("The given key was not present in the dictionary.");
        return it->second->second;
    }
    // Casting const away is harmless here, since the non-const at only looks up and never modifies
    // the map.
    const V& at(const K& key) const { return const_cast<OrderedMap&>(*this).at(key); }

    // The dictionary forms: Add refuses a duplicate key, TryGetValue reports absence.
    void Add(const K& key, V value) {
        if (!try_emplace(key, std::move(value)).second)
            throw ArgumentException("An item with the same key has already been added.");
    }
    const V* TryGetValue(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    V* TryGetValue(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }

    size_type erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return 0;
        items_.erase(it->second);
        // Erasing by index iterator avoids reading key again, which may refer to the list node
        // destroyed just above.
        index_.erase(it);
        return 1;
    }
    iterator erase(const_iterator pos) {
        // The index entry goes first because pos->first lives inside the node that the next line
        // frees.
        index_.erase(pos->first);
        return items_.erase(pos);
    }

    // Compares the lists in sequence, so order counts: {a, b} and {b, a} with equal values are not
    // equal.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.items_ == b.items_; }

private:
    void CopyFrom(const OrderedMap& other) {
        for (const auto& item : other.items_)
            try_emplace(item.first, item.second);
    }

    std::list<value_type> items_;
    std::unordered_map<K, iterator, Hash, Eq> index_;
};

} // namespace System
