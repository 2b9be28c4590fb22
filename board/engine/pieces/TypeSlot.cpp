#include "board/engine/pieces/TypeSlot.h"

#include "board/engine/pieces/CachedCast.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace BoardEngine {

namespace {

struct Slots {
    std::shared_mutex mutex;
    std::unordered_map<std::type_index, std::uint32_t> byType;
};

Slots& TheSlots() {
    static Slots slots;
    return slots;
}

// Open addressing over a power-of-two table: a board asks each system and state class the same
// few questions by the thousand, and a hit is a probe or two. The answers sit in a deque, so the
// reference handed out stays good while the table grows.
class CastOffsets {
public:
    std::ptrdiff_t& Find(const std::type_info* type, std::ptrdiff_t baseOffset, std::uint64_t slots) {
        if (!entries_.empty())
            for (std::size_t i = IndexOf(type, baseOffset, slots);; i = (i + 1) & mask_) {
                const Entry& entry = entries_[i];
                if (entry.type == type && entry.baseOffset == baseOffset && entry.slots == slots)
                    return *entry.offset;
                if (entry.type == nullptr) break;
            }
        return Add(type, baseOffset, slots);
    }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t baseOffset = 0;
        std::uint64_t slots = 0;
        std::ptrdiff_t* offset = nullptr;
    };

    std::size_t IndexOf(const std::type_info* type, std::ptrdiff_t baseOffset, std::uint64_t slots) const {
        std::uint64_t h = reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull;
        h ^= (static_cast<std::uint64_t>(baseOffset) + slots) * 0xC2B2AE3D27D4EB4Full;
        h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull;
        return static_cast<std::size_t>(h ^ (h >> 32)) & mask_;
    }

    std::ptrdiff_t& Add(const std::type_info* type, std::ptrdiff_t baseOffset, std::uint64_t slots) {
        if ((offsets_.size() + 1) * 2 > entries_.size()) Grow();
        std::ptrdiff_t& offset = offsets_.emplace_back(CastMemo::kUnknown);
        Place(Entry{type, baseOffset, slots, &offset});
        return offset;
    }

    void Place(const Entry& entry) {
        std::size_t i = IndexOf(entry.type, entry.baseOffset, entry.slots);
        while (entries_[i].type != nullptr)
            i = (i + 1) & mask_;
        entries_[i] = entry;
    }

    void Grow() {
        std::vector<Entry> old = std::move(entries_);
        entries_.assign(old.empty() ? 1024 : old.size() * 2, Entry{});
        mask_ = entries_.size() - 1;
        for (const Entry& entry : old)
            if (entry.type != nullptr) Place(entry);
    }

    std::vector<Entry> entries_;
    std::size_t mask_ = 0;
    std::deque<std::ptrdiff_t> offsets_;
};

// The slot of each type record this thread has asked about, by the record's address.
class SlotsByRecord {
public:
    std::uint32_t* Find(const std::type_info* type) {
        if (entries_.empty()) return nullptr;
        for (std::size_t i = IndexOf(type);; i = (i + 1) & mask_) {
            Entry& entry = entries_[i];
            if (entry.type == type) return &entry.slot;
            if (entry.type == nullptr) return nullptr;
        }
    }
    void Add(const std::type_info* type, std::uint32_t slot) {
        if ((count_ + 1) * 2 > entries_.size()) {
            std::vector<Entry> old = std::move(entries_);
            entries_.assign(old.empty() ? 256 : old.size() * 2, Entry{});
            mask_ = entries_.size() - 1;
            for (const Entry& entry : old)
                if (entry.type != nullptr) Place(entry);
        }
        Place(Entry{type, slot});
        ++count_;
    }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        std::uint32_t slot = 0;
    };
    std::size_t IndexOf(const std::type_info* type) const {
        const std::uint64_t h = reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 32) & mask_;
    }
    void Place(const Entry& entry) {
        std::size_t i = IndexOf(entry.type);
        while (entries_[i].type != nullptr)
            i = (i + 1) & mask_;
        entries_[i] = entry;
    }

    std::vector<Entry> entries_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

} // namespace

std::ptrdiff_t& CastMemo::Offset(const std::type_info& dynamicType, std::ptrdiff_t baseOffset,
                                 std::uint32_t fromSlot, std::uint32_t toSlot) {
    // Per thread, so that no look-up takes a lock; type records live for the whole run.
    thread_local CastOffsets offsets;
    return offsets.Find(&dynamicType, baseOffset, (std::uint64_t{fromSlot} << 32) | toSlot);
}

std::uint32_t TypeSlotOf(std::type_index type) {
    Slots& slots = TheSlots();
    {
        std::shared_lock lock(slots.mutex);
        if (auto found = slots.byType.find(type); found != slots.byType.end()) return found->second;
    }
    std::unique_lock lock(slots.mutex);
    return slots.byType.try_emplace(type, static_cast<std::uint32_t>(slots.byType.size())).first->second;
}

std::uint32_t TypeSlotOf(const std::type_info& type) {
    thread_local SlotsByRecord known;
    if (const std::uint32_t* found = known.Find(&type)) return *found;
    const std::uint32_t slot = TypeSlotOf(std::type_index(type));
    known.Add(&type, slot);
    return slot;
}

std::uint32_t FindTypeSlot(std::type_index type) {
    Slots& slots = TheSlots();
    std::shared_lock lock(slots.mutex);
    auto found = slots.byType.find(type);
    return found == slots.byType.end() ? kNoTypeSlot : found->second;
}

} // namespace BoardEngine
