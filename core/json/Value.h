#pragma once

#include "core/json/CachedAllocator.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace KorvaneModules::JSON {

class Value;

// An ordered list of table-form values.
class ArrayList : public std::vector<Value, CachedAllocator<Value>> {
public:
    using std::vector<Value, CachedAllocator<Value>>::vector;
};

// A text-keyed object table that keeps insertion order, so that encoding is stable and
// reproducible. Small tables are searched linearly; from kIndexThreshold entries on a hash index
// of positions is kept beside the entries.
class Hashtable {
public:
    using Entry = std::pair<std::string, Value>;
    using Entries = std::vector<Entry, CachedAllocator<Entry>>;
    using const_iterator = Entries::const_iterator;
    using iterator = Entries::iterator;

    Hashtable();
    Hashtable(std::initializer_list<Entry> entries);
    // Takes the entries in their order, as Set would one by one: a later duplicate key replaces
    // the earlier value in its place. One index build instead of one per growth step.
    explicit Hashtable(Entries&& entries);
    // Takes entries whose keys are already known to differ (a reader that has compared them).
    static Hashtable FromDistinctKeys(Entries&& entries);
    Hashtable(const Hashtable&);
    Hashtable(Hashtable&&) noexcept = default;
    Hashtable& operator=(const Hashtable&);
    Hashtable& operator=(Hashtable&&) noexcept = default;
    ~Hashtable() = default;

    std::size_t size() const;
    bool empty() const;
    void reserve(std::size_t n);
    void clear();

    const_iterator begin() const;
    const_iterator end() const;
    iterator begin();
    iterator end();

    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    bool ContainsKey(std::string_view key) const;
    // Inserts at the end, or replaces the value in place when the key exists (its position stays).
    void Set(std::string key, Value value);
    // The value under key, inserted as null at the end when missing.
    Value& operator[](std::string_view key);
    // Appends without looking for the key: only for keys known to be new (an encoder's fields).
    void Append(std::string key, Value value);
    bool Remove(std::string_view key);

    bool operator==(const Hashtable& other) const;

private:
    static constexpr std::size_t kIndexThreshold = 16;
    std::ptrdiff_t IndexOf(std::string_view key) const;
    void Reindex();
    void IndexInsert(std::uint32_t position);
    void IndexLast(); // indexes the entry just appended
    // Reindex that stops at the first key seen twice; false then, with the index left empty.
    bool ReindexUnique();

    std::size_t SlotCount() const { return index_ ? index_[0] : 0; }
    std::uint32_t* Slots() const { return index_.get() + 1; }
    void AllocateIndex(std::size_t slotCount);

    Entries entries_;
    // From kIndexThreshold entries on: the slot count (a power of two), then position + 1 per
    // slot, 0 for empty. One block, so that a table (and so every value) stays small.
    std::unique_ptr<std::uint32_t[]> index_;
};

// One table-form value: null, a boolean, one of the number kinds kept apart (so that tables
// round-trip), a text, an ArrayList or a Hashtable. Null doubles as "absent".
class Value {
public:
    enum class Kind : std::uint8_t { Null, Bool, Int, UInt, Long, Float, Double, String, Array, Object };
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::uint32_t, std::int64_t, float,
                                 double, std::string, ArrayList, Hashtable>;

    Value() : data_() {}
    Value(std::nullptr_t) : data_() {}
    Value(bool b) : data_(b) {}
    Value(std::int32_t i) : data_(i) {}
    Value(std::uint32_t u) : data_(u) {}
    Value(std::int64_t l) : data_(l) {}
    Value(float f) : data_(f) {}
    Value(double d) : data_(d) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::in_place_type<std::string>, s) {}
    Value(const char* s) : data_(std::in_place_type<std::string>, s) {}
    Value(ArrayList a) : data_(std::move(a)) {}
    Value(Hashtable h) : data_(std::move(h)) {}
    // Refuse the other integer widths instead of letting them convert silently.
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, std::int32_t> &&
                 !std::is_same_v<T, std::uint32_t> && !std::is_same_v<T, std::int64_t>)
    Value(T) = delete;

    Value(const Value& other) : data_(other.data_) {}
    Value(Value&& other) noexcept : data_(std::move(other.data_)) {}
    Value& operator=(const Value& other) {
        data_ = other.data_;
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        data_ = std::move(other.data_);
        return *this;
    }
    // Most values of a table are numbers, with nothing to destroy; texts and containers are
    // destroyed by kind here, without the variant's dispatch through a table of functions.
    ~Value() {
        switch (GetKind()) {
        case Kind::String:
            std::destroy_at(std::get_if<std::string>(&data_));
            break;
        case Kind::Array:
            std::destroy_at(std::get_if<ArrayList>(&data_));
            break;
        case Kind::Object:
            std::destroy_at(std::get_if<Hashtable>(&data_));
            break;
        default:
            break;
        }
    }

    Kind GetKind() const { return static_cast<Kind>(data_.index()); }
    bool IsNull() const { return data_.index() == 0; }
    bool IsNumber() const {
        auto k = GetKind();
        return k >= Kind::Int && k <= Kind::Double;
    }

    template <class T> const T* As() const { return std::get_if<T>(&data_); }
    template <class T> T* As() { return std::get_if<T>(&data_); }
    // Any number kind as a double; none for other kinds and for NaN or the infinities, which
    // settings and level readers refuse.
    std::optional<double> AsFiniteNumber() const;
    const std::string* AsString() const { return As<std::string>(); }
    const ArrayList* AsArray() const { return As<ArrayList>(); }
    ArrayList* AsArray() { return As<ArrayList>(); }
    const Hashtable* AsObject() const { return As<Hashtable>(); }
    Hashtable* AsObject() { return As<Hashtable>(); }

    const Storage& Data() const { return data_; }
    bool operator==(const Value& other) const { return data_ == other.data_; }

    // The name of the value's kind, for messages.
    const char* KindName() const;

private:
    // In a union, so that the destructor above decides what is destroyed.
    union {
        Storage data_;
    };
};

inline std::size_t Hashtable::size() const {
    return entries_.size();
}
inline bool Hashtable::empty() const {
    return entries_.empty();
}
inline Hashtable::const_iterator Hashtable::begin() const {
    return entries_.begin();
}
inline Hashtable::const_iterator Hashtable::end() const {
    return entries_.end();
}
inline Hashtable::iterator Hashtable::begin() {
    return entries_.begin();
}
inline Hashtable::iterator Hashtable::end() {
    return entries_.end();
}
inline bool Hashtable::ContainsKey(std::string_view key) const {
    return Find(key) != nullptr;
}

} // namespace KorvaneModules::JSON
