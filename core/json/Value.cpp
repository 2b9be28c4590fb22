/*
 * Holds the parts of the JSON value types kept out of the header: long table keys, the
 * insertion-ordered table, and the destruction and number reading of a value. A table's entries
 * lie in one vector in insertion order; from kIndexThreshold entries on, a separate block maps key
 * hashes to positions in that vector. Lookups go through IndexOf, and additions place the entry
 * first and index it afterwards. Code that shifts entries has to rebuild the index, because it
 * stores positions.
 */
#include "core/json/Value.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

namespace KorvaneModules::JSON {

// Expects raw_ to hold no long block, since an earlier pointer would be overwritten without being
// freed. The pointer fills the first 8 bytes and the size the last 8, with kLong as its top byte:
// a 20-byte key takes a 21-byte block and leaves 0x80 in raw_[15], which IsInline reads as not in
// place.
void TableKey::AssignLong(const char* bytes, std::size_t length) {
    char* block = static_cast<char*>(BlockCache::Allocate(length + 1));
    std::memcpy(block, bytes, length);
    block[length] = 0;
    std::memcpy(raw_, &block, sizeof block);
    const std::uint64_t sizeAndTag =
        (static_cast<std::uint64_t>(length) & kSizeMask) | (std::uint64_t{kLong} << 56);
    std::memcpy(raw_ + 8, &sizeAndTag, sizeof sizeAndTag);
}

std::ostream& operator<<(std::ostream& out, const TableKey& key) {
    return out << key.view();
}

Hashtable::Hashtable() = default;
Hashtable::Hashtable(std::initializer_list<Entry> entries) {
    reserve(entries.size());
    for (const auto& e : entries)
        Set(e.first, e.second);
}
Hashtable::Hashtable(Entries&& entries) : entries_(std::move(entries)) {
    // For a=1, b=2, a=3 the scan stops at the second a, and setting one by one then gives a=3,
    // b=2.
    if (ReindexUnique()) return;
    Entries all = std::move(entries_);
    entries_.clear();
    index_.reset();
    for (auto& e : all)
        Set(std::move(e.first), std::move(e.second));
}
Hashtable Hashtable::FromDistinctKeys(Entries&& entries) {
    Hashtable table;
    // A swap with the empty entries is a few stores; a move assignment also ends the old ones.
    table.entries_.swap(entries);
    if (table.entries_.size() >= kIndexThreshold) table.Reindex();
    return table;
}
Hashtable::Hashtable(const Hashtable& other) : entries_(other.entries_) {
    if (!other.index_) return;
    AllocateIndex(other.SlotCount());
    // The copied entries keep their positions, so the slots can be taken over without hashing a
    // key again.
    std::copy(other.Slots(), other.Slots() + other.SlotCount(), Slots());
}
Hashtable& Hashtable::operator=(const Hashtable& other) {
    // The copy is complete before the move, so a failed allocation leaves this table as it was.
    if (this != &other) *this = Hashtable(other);
    return *this;
}

void Hashtable::reserve(std::size_t n) {
    entries_.reserve(n);
}

void Hashtable::clear() {
    entries_.clear();
    index_.reset();
}

void Hashtable::AllocateIndex(std::size_t slotCount) {
    index_ = std::make_unique<std::uint32_t[]>(slotCount + 1); // zeroed: every slot empty
    index_[0] = static_cast<std::uint32_t>(slotCount);
}

std::ptrdiff_t Hashtable::IndexOf(std::string_view key) const {
    if (!index_) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == key) return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
    const std::uint32_t* slots = Slots();
    const std::size_t mask = SlotCount() - 1;
    // Linear probing that wraps around through the mask. The search for a missing key ends because
    // the index is kept at most half full, so it meets an empty slot.
    for (std::size_t s = std::hash<std::string_view>{}(key)&mask;; s = (s + 1) & mask) {
        std::uint32_t slot = slots[s];
        if (slot == 0) return -1;
        if (entries_[slot - 1].first == key) return static_cast<std::ptrdiff_t>(slot - 1);
    }
}

// Takes the first free slot without comparing keys. The entry must already be in entries_, and a
// slot must be free.
void Hashtable::IndexInsert(std::uint32_t position) {
    std::uint32_t* slots = Slots();
    const std::size_t mask = SlotCount() - 1;
    std::size_t s = std::hash<std::string_view>{}(entries_[position].first) & mask;
    while (slots[s] != 0)
        s = (s + 1) & mask;
    slots[s] = position + 1;
}

void Hashtable::Reindex() {
    index_.reset();
    if (entries_.size() < kIndexThreshold) return;
    // At least two slots per entry, in a power of two so that the mask works: 16 entries give 32
    // slots, 17 give 64.
    std::size_t capacity = 16;
    while (capacity < entries_.size() * 2)
        capacity *= 2;
    AllocateIndex(capacity);
    for (std::uint32_t i = 0; i < entries_.size(); ++i)
        IndexInsert(i);
}

bool Hashtable::ReindexUnique() {
    index_.reset();
    const std::size_t n = entries_.size();
    // Too few entries for an index, so pairs are compared directly: at most 105 comparisons, for
    // 15 entries.
    if (n < kIndexThreshold) {
        for (std::size_t i = 1; i < n; ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (entries_[i].first == entries_[j].first) return false;
        return true;
    }
    std::size_t capacity = 16;
    while (capacity < n * 2)
        capacity *= 2;
    AllocateIndex(capacity);
    std::uint32_t* slots = Slots();
    const std::size_t mask = capacity - 1;
    for (std::uint32_t i = 0; i < n; ++i) {
        const TableKey& key = entries_[i].first;
        std::size_t s = std::hash<std::string_view>{}(key)&mask;
        for (; slots[s] != 0; s = (s + 1) & mask) {
            if (entries_[slots[s] - 1].first == key) {
                index_.reset();
                return false;
            }
        }
        slots[s] = i + 1;
    }
    return true;
}

void Hashtable::IndexLast() {
    if (entries_.size() < kIndexThreshold) return;
    // SlotCount is 0 without an index, so the 16th entry builds the first one. The 17th finds 32
    // slots where 34 are needed and rebuilds to 64.
    if (SlotCount() < entries_.size() * 2) {
        Reindex();
    } else {
        IndexInsert(static_cast<std::uint32_t>(entries_.size() - 1));
    }
}

const Value* Hashtable::Find(std::string_view key) const {
    auto i = IndexOf(key);
    return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
}

Value* Hashtable::Find(std::string_view key) {
    auto i = IndexOf(key);
    return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
}

void Hashtable::Set(TableKey key, Value value) {
    auto i = IndexOf(key);
    if (i >= 0) {
        entries_[static_cast<std::size_t>(i)].second = std::move(value);
        return;
    }
    // Not through Append: every by-value hop is one more move of the value.
    entries_.emplace_back(std::move(key), std::move(value));
    IndexLast();
}

void Hashtable::Append(TableKey key, Value value) {
    entries_.emplace_back(std::move(key), std::move(value));
    IndexLast();
}

// The reference points into entries_, so it must not be kept across adding or removing entries.
Value& Hashtable::operator[](std::string_view key) {
    if (Value* v = Find(key)) return *v;
    Set(TableKey(key), Value());
    return entries_.back().second;
}

bool Hashtable::Remove(std::string_view key) {
    auto i = IndexOf(key);
    if (i < 0) return false;
    entries_.erase(entries_.begin() + i);
    // Erasing moves the later entries down by one, which makes their stored positions stale. The
    // rebuild also drops the index once fewer than 16 entries are left.
    Reindex();
    return true;
}

bool Hashtable::operator==(const Hashtable& other) const {
    // Order counts: a=1, b=2 differs from b=2, a=1.
    return entries_ == other.entries_;
}

// Called by the destructor alone, as data_ sits in a union and is not destroyed by itself. The
// cases rely on Kind listing the alternatives in the order of Storage. A variant left without a
// value by a throwing assignment also gets here, and falls to the default.
void Value::DestroyOwned() noexcept {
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

const char* Value::KindName() const {
    switch (GetKind()) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "Boolean";
    case Kind::Int:
        return "Int32";
    case Kind::UInt:
        return "UInt32";
    case Kind::Long:
        return "Int64";
    case Kind::Float:
        return "Single";
    case Kind::Double:
        return "Double";
    case Kind::String:
        return "String";
    case Kind::Array:
        return "ArrayList";
    case Kind::Object:
        return "Hashtable";
    }
    return "?";
}

std::optional<double> Value::AsFiniteNumber() const {
    double out = 0;
    switch (GetKind()) {
    case Kind::Int:
        out = *As<std::int32_t>();
        break;
    case Kind::UInt:
        out = *As<std::uint32_t>();
        break;
    case Kind::Long:
        // Beyond 2^53 this rounds: 9007199254740993 becomes 9007199254740992.
        out = static_cast<double>(*As<std::int64_t>());
        break;
    case Kind::Float:
        out = *As<float>();
        break;
    case Kind::Double:
        out = *As<double>();
        break;
    default:
        return std::nullopt;
    }
    if (!std::isfinite(out)) return std::nullopt;
    return out;
}

} // namespace KorvaneModules::JSON
