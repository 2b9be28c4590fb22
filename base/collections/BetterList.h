/*
 * Provides a growable list template whose element count is kept apart from its storage, so slots
 * past the count may hold default or leftover values. Additions go through Add, which grows the
 * storage when it is full, and single removals through RemoveAt, which keeps the order of the
 * rest. Indexed access and the operations on the last element share one throwing bounds check,
 * while walks and searches stop at the count. ToArray cuts the storage down to the count, so the
 * next Add has to allocate again.
 */
#pragma once

#include "platform/system/Exceptions.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace KorvaneModules::CollectionUtilities {

// The runtime's allocation-light list: public storage, stack operations at the end, and Clear
// keeps the capacity so that a list reused every frame stops allocating once warm. `buffer`'s
// length is the capacity (empty means no buffer yet); only buffer[0..size) is in use.
template <class T> class BetterList {
public:
    std::vector<T> buffer;
    int size = 0;

    BetterList() = default;

    int Capacity() const { return static_cast<int>(buffer.size()); }

    // Validated against the buffer, not against `size`, as callers peek at their own storage.
    T& operator[](int i) { return buffer.at(CheckIndex(i)); }
    const T& operator[](int i) const { return buffer.at(CheckIndex(i)); }

    // With size 0 this asks for index -1 and throws: a null reference error without a buffer, an
    // index error when Clear kept one.
    T& Last() { return (*this)[size - 1]; }
    const T& Last() const { return (*this)[size - 1]; }
    void SetLast(T value) { (*this)[size - 1] = std::move(value); }

    void Push(T val) { Add(std::move(val)); }

    T Pop() {
        // Last throws on an empty list before anything is changed.
        T value = std::move(Last());
        RemoveAt(size - 1);
        return value;
    }

    T& Peek() { return Last(); }
    const T& Peek() const { return Last(); }

    // The old elements are not destroyed here: they stay in the buffer until overwritten or
    // released, and operator[] still reaches them.
    void Clear() { size = 0; }

    void Release() {
        buffer = std::vector<T>();
        size = 0;
    }

    // Taken by value, so an element of this same list can be passed even when AllocateMore
    // replaces the buffer.
    void Add(T item) {
        if (buffer.empty() || size == Capacity()) {
            AllocateMore();
        }
        buffer[static_cast<std::size_t>(size)] = std::move(item);
        ++size;
    }

    template <class Range> void AddRange(const Range& items) {
        for (const auto& item : items)
            Add(item);
    }
    void AddRange(std::initializer_list<T> items) { AddRange<std::initializer_list<T>>(items); }

    template <class Range> void InsertRange(const Range& items, int index) {
        if (index < 0 || index > size) {
            throw System::ArgumentOutOfRangeException("index");
        }
        std::vector<T> merged;
        merged.reserve(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i)
            merged.push_back(buffer[static_cast<std::size_t>(i)]);
        // The buffer is still untouched here, so `items` may be a range over it. With a, b, c
        // held, inserting x, y at 1 gives a, x, y, b, c.
        merged.insert(merged.begin() + index, std::begin(items), std::end(items));
        Clear();
        for (auto& item : merged)
            Add(std::move(item));
    }
    void InsertRange(std::initializer_list<T> items, int index) {
        InsertRange<std::initializer_list<T>>(items, index);
    }

    void Remove(const T& item) {
        for (int i = 0; i < size; ++i) {
            if (buffer[static_cast<std::size_t>(i)] == item) {
                RemoveAt(i);
                return;
            }
        }
    }

    // Negative indices are ignored like indices past the end.
    void RemoveAt(int index) {
        if (buffer.empty() || index < 0 || index >= size) {
            return;
        }
        --size;
        // The blank is swapped step by step to the end: removing index 1 of a, b, c, d leaves a,
        // c, d, T() with size 3, so the freed slot keeps nothing of b.
        buffer[static_cast<std::size_t>(index)] = T();
        for (int i = index; i < size; ++i) {
            std::swap(buffer[static_cast<std::size_t>(i)], buffer[static_cast<std::size_t>(i) + 1]);
        }
    }

    bool Contains(const T& item) const { return Contains(item, std::equal_to<T>()); }

    // `comp` gets the held element first and the sought item second, which matters when it is not
    // symmetric.
    template <class Comparer> bool Contains(const T& item, Comparer comp) const {
        if (buffer.empty() || size < 1) return false;
        for (int i = 0; i < size; ++i) {
            if (comp(buffer[static_cast<std::size_t>(i)], item)) return true;
        }
        return false;
    }

    // Trims the buffer to `size` and hands out the buffer itself (empty: dropped).
    const std::vector<T>& ToArray() {
        Trim();
        return buffer;
    }

    // Walks buffer[0..size), re-reading `size` at every step; changes during the walk are not
    // detected.
    template <class List, class Ref> class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = Ref;
        Iterator(List* list, int index) : list_(list), index_(index) {}
        Ref operator*() const { return list_->buffer[static_cast<std::size_t>(index_)]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        // Using >= ends the walk even when removals during it bring `size` below the index.
        bool operator==(std::default_sentinel_t) const { return index_ >= list_->size; }

    private:
        List* list_;
        int index_;
    };

    Iterator<BetterList, T&> begin() { return {this, 0}; }
    Iterator<const BetterList, const T&> begin() const { return {this, 0}; }
    std::default_sentinel_t end() const { return {}; }

private:
    int CheckIndex(int i) const {
        if (buffer.empty()) {
            throw System::NullReferenceException("BetterList has no buffer.");
        }
        if (i < 0 || i >= Capacity()) {
            throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
        }
        return i;
    }

    void AllocateMore() {
        // Starts at 32 slots and then doubles: 32 becomes 64, while a buffer trimmed to 5 grows to
        // 32, not 10.
        const std::size_t capacity = buffer.empty() ? 32 : std::max<std::size_t>(buffer.size() * 2, 32);
        std::vector<T> grown(capacity);
        for (int i = 0; i < size; ++i)
            grown[static_cast<std::size_t>(i)] = std::move(buffer[static_cast<std::size_t>(i)]);
        buffer = std::move(grown);
    }

    void Trim() {
        if (size < 1) {
            buffer = std::vector<T>();
        } else if (size < Capacity()) {
            std::vector<T> trimmed(static_cast<std::size_t>(size));
            for (int i = 0; i < size; ++i)
                trimmed[static_cast<std::size_t>(i)] = std::move(buffer[static_cast<std::size_t>(i)]);
            buffer = std::move(trimmed);
        }
    }
};

} // namespace KorvaneModules::CollectionUtilities
