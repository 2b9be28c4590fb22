#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace KorvaneModules::ReflectionUtilities {

// A lazily evaluated sequence: nothing runs until it is enumerated, and every enumeration runs
// the query again (so it sees types registered in the meantime). Errors of the query are raised
// by the enumeration.
template <class T> class Enumerable {
public:
    using Producer = std::function<std::vector<T>()>;

    Enumerable() : produce_([] { return std::vector<T>(); }) {}
    explicit Enumerable(Producer produce) : produce_(std::move(produce)) {}

    struct Sentinel {};
    class Iterator {
    public:
        Iterator(std::shared_ptr<const std::vector<T>> items, std::size_t index)
            : items_(std::move(items)), index_(index) {}
        const T& operator*() const { return (*items_)[index_]; }
        const T* operator->() const { return &(*items_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(Sentinel) const { return index_ >= items_->size(); }
        bool operator!=(Sentinel s) const { return !(*this == s); }

    private:
        std::shared_ptr<const std::vector<T>> items_;
        std::size_t index_;
    };

    Iterator begin() const { return Iterator(std::make_shared<const std::vector<T>>(produce_()), 0); }
    Sentinel end() const { return {}; }

    // One enumeration, kept.
    std::vector<T> ToVector() const { return produce_(); }

private:
    Producer produce_;
};

} // namespace KorvaneModules::ReflectionUtilities
