#pragma once

#include "core/json/CachedAllocator.h"

#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace KorvaneModules::JSON {

class Value;

// A table's key. Keys are short: up to 15 bytes are kept in the key itself, longer ones in a block
// of the thread's cache (as containers are), so that an entry is a value and 16 bytes. Copies are
// deep. The bytes are always followed by a 0, so that c_str() is free.
class TableKey {
public:
    TableKey() noexcept { SetEmpty(); }
    TableKey(const char* text) : TableKey(text, std::strlen(text)) {}
    TableKey(std::string_view text) : TableKey(text.data(), text.size()) {}
    TableKey(const std::string& text) : TableKey(text.data(), text.size()) {}
    TableKey(const char* bytes, std::size_t length) {
        if (length <= kInline) {
            SetEmpty();
            CopyShort(bytes, length);
            raw_[kInline] = static_cast<char>(kInline - length);
        } else {
            AssignLong(bytes, length);
        }
    }
    TableKey(const TableKey& other) {
        if (other.IsInline()) {
            std::memcpy(raw_, other.raw_, sizeof raw_);
        } else {
            AssignLong(other.data(), other.size());
        }
    }
    TableKey(TableKey&& other) noexcept {
        std::memcpy(raw_, other.raw_, sizeof raw_);
        other.SetEmpty();
    }
    TableKey& operator=(const TableKey& other) {
        if (this != &other) {
            TableKey copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    TableKey& operator=(TableKey&& other) noexcept {
        if (this != &other) {
            FreeLong();
            std::memcpy(raw_, other.raw_, sizeof raw_);
            other.SetEmpty();
        }
        return *this;
    }
    ~TableKey() { FreeLong(); }

    const char* data() const noexcept { return IsInline() ? raw_ : LongBytes(); }
    const char* c_str() const noexcept { return data(); }
    std::size_t size() const noexcept {
        return IsInline() ? kInline - static_cast<unsigned char>(raw_[kInline]) : LongSize();
    }
    std::size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }

    std::string_view view() const noexcept { return {data(), size()}; }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(view()); }
    operator std::string() const { return str(); }

    friend bool operator==(const TableKey& a, const TableKey& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const TableKey& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const TableKey& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const TableKey& a, const char* b) noexcept { return a.view() == b; }
    friend std::strong_ordering operator<=>(const TableKey& a, const TableKey& b) noexcept {
        return a.view() <=> b.view();
    }
    friend std::strong_ordering operator<=>(const TableKey& a, std::string_view b) noexcept {
        return a.view() <=> b;
    }
    friend std::strong_ordering operator<=>(const TableKey& a, const std::string& b) noexcept {
        return a.view() <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const TableKey& a, const char* b) noexcept {
        return a.view() <=> std::string_view(b);
    }

    bool starts_with(std::string_view prefix) const noexcept { return view().starts_with(prefix); }
    bool ends_with(std::string_view suffix) const noexcept { return view().ends_with(suffix); }
    std::size_t find(std::string_view text, std::size_t from = 0) const noexcept {
        return view().find(text, from);
    }
    std::size_t find(char c, std::size_t from = 0) const noexcept { return view().find(c, from); }
    std::string substr(std::size_t from, std::size_t count = std::string::npos) const {
        return std::string(view().substr(from, count));
    }
    int compare(std::string_view other) const noexcept { return view().compare(other); }

    friend std::string operator+(const TableKey& a, std::string_view b) {
        return std::string(a.view()).append(b);
    }
    friend std::string operator+(std::string_view a, const TableKey& b) {
        return std::string(a).append(b.view());
    }
    friend std::string operator+(const TableKey& a, const std::string& b) { return a + std::string_view(b); }
    friend std::string operator+(const std::string& a, const TableKey& b) { return std::string_view(a) + b; }
    friend std::string operator+(const TableKey& a, const char* b) { return a + std::string_view(b); }
    friend std::string operator+(const char* a, const TableKey& b) { return std::string_view(a) + b; }
    friend std::ostream& operator<<(std::ostream& out, const TableKey& key);

private:
    static_assert(std::endian::native == std::endian::little, "the key's tag is the top byte of its size");
    static constexpr std::size_t kInline = 15;
    // Past kInline in the last byte: the bytes are elsewhere. In place, the last byte is
    // kInline - length, which is the terminating 0 when the key is 15 bytes long.
    static constexpr unsigned char kLong = 0x80;
    static constexpr std::uint64_t kSizeMask = (std::uint64_t{1} << 56) - 1;

    bool IsInline() const noexcept { return static_cast<unsigned char>(raw_[kInline]) <= kInline; }
    void SetEmpty() noexcept {
        std::memset(raw_, 0, sizeof raw_);
        raw_[kInline] = static_cast<char>(kInline);
    }
    const char* LongBytes() const noexcept {
        const char* bytes;
        std::memcpy(&bytes, raw_, sizeof bytes);
        return bytes;
    }
    std::size_t LongSize() const noexcept {
        std::uint64_t sizeAndTag;
        std::memcpy(&sizeAndTag, raw_ + 8, sizeof sizeAndTag);
        return static_cast<std::size_t>(sizeAndTag & kSizeMask);
    }
    // Two overlapping copies of a fixed width instead of a call of memcpy: keys are short.
    void CopyShort(const char* bytes, std::size_t length) noexcept {
        if (length >= 8) {
            std::memcpy(raw_, bytes, 8);
            std::memcpy(raw_ + length - 8, bytes + length - 8, 8);
        } else if (length >= 4) {
            std::memcpy(raw_, bytes, 4);
            std::memcpy(raw_ + length - 4, bytes + length - 4, 4);
        } else if (length != 0) {
            raw_[0] = bytes[0];
            raw_[length / 2] = bytes[length / 2];
            raw_[length - 1] = bytes[length - 1];
        }
    }
    void AssignLong(const char* bytes, std::size_t length);
    void FreeLong() noexcept {
        if (!IsInline()) BlockCache::Free(const_cast<char*>(LongBytes()), LongSize() + 1);
    }

    alignas(8) char raw_[16];
};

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
    using Entry = std::pair<TableKey, Value>;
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
    void Set(TableKey key, Value value);
    // The value under key, inserted as null at the end when missing.
    Value& operator[](std::string_view key);
    // Appends without looking for the key: only for keys known to be new (an encoder's fields).
    void Append(TableKey key, Value value);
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
    // Most values of a table are numbers, with nothing to destroy: only texts and containers
    // call out, so that ending a number saves no registers.
    ~Value() {
        if (GetKind() >= Kind::String) [[unlikely]]
            DestroyOwned();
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
    [[gnu::noinline]] void DestroyOwned() noexcept;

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

template <> struct std::hash<KorvaneModules::JSON::TableKey> {
    std::size_t operator()(const KorvaneModules::JSON::TableKey& key) const noexcept {
        return std::hash<std::string_view>{}(key.view());
    }
};
