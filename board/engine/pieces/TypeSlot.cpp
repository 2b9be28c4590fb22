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

// This thread's remembered casts and slots, each an open-addressing table over a power of two:
// boards ask each system and state class the same few questions by the thousand, and a hit is a
// probe or two. The look-ups read plain thread-locals (no guard, no call); the tables' owners are
// touched only when an answer is added, and let go of the tables as the thread ends.
struct CastEntry {
    const std::type_info* type;
    std::ptrdiff_t baseOffset;
    std::uint64_t slots;
    std::ptrdiff_t* offset; // in a deque: stays put as the table grows
};
struct SlotEntry {
    const std::type_info* type;
    std::uint32_t slot;
};
thread_local CastEntry* castEntries = nullptr;
thread_local std::size_t castMask = 0;
thread_local SlotEntry* slotEntries = nullptr;
thread_local std::size_t slotMask = 0;

std::size_t CastIndex(const std::type_info* type, std::ptrdiff_t baseOffset, std::uint64_t slots) {
    const std::uint64_t h =
        (reinterpret_cast<std::uintptr_t>(type) ^ static_cast<std::uint64_t>(baseOffset)) *
            0x9E3779B97F4A7C15ull +
        slots * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(h >> 32);
}

std::size_t SlotIndex(const std::type_info* type) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 32);
}

// Places `entry` in the first free place of its probe run; the table has room.
template <class Entry, class IndexOf>
void Place(std::vector<Entry>& table, const Entry& entry, IndexOf indexOf) {
    const std::size_t mask = table.size() - 1;
    std::size_t i = indexOf(entry) & mask;
    while (table[i].type != nullptr)
        i = (i + 1) & mask;
    table[i] = entry;
}

// Doubles `table` (from `initial`) once it would be more than half full, keeping its entries.
template <class Entry, class IndexOf>
void MakeRoom(std::vector<Entry>& table, std::size_t count, std::size_t initial, IndexOf indexOf) {
    if ((count + 1) * 2 <= table.size()) return;
    std::vector<Entry> old = std::move(table);
    table.assign(old.empty() ? initial : old.size() * 2, Entry{});
    for (const Entry& entry : old)
        if (entry.type != nullptr) Place(table, entry, indexOf);
}

struct CastTable {
    std::vector<CastEntry> entries;
    std::deque<std::ptrdiff_t> offsets;
    ~CastTable() {
        castEntries = nullptr;
        castMask = 0;
    }
};

struct SlotTable {
    std::vector<SlotEntry> entries;
    std::size_t count = 0;
    ~SlotTable() {
        slotEntries = nullptr;
        slotMask = 0;
    }
};

[[gnu::noinline]] std::ptrdiff_t& AddCastOffset(const std::type_info* type, std::ptrdiff_t baseOffset,
                                                std::uint64_t slots) {
    thread_local CastTable table;
    const auto indexOf = [](const CastEntry& e) { return CastIndex(e.type, e.baseOffset, e.slots); };
    MakeRoom(table.entries, table.offsets.size(), 1024, indexOf);
    std::ptrdiff_t& offset = table.offsets.emplace_back(CastMemo::kUnknown);
    Place(table.entries, CastEntry{type, baseOffset, slots, &offset}, indexOf);
    castEntries = table.entries.data();
    castMask = table.entries.size() - 1;
    return offset;
}

[[gnu::noinline]] std::uint32_t AddSlotByRecord(const std::type_info* type, std::uint32_t slot) {
    thread_local SlotTable table;
    const auto indexOf = [](const SlotEntry& e) { return SlotIndex(e.type); };
    MakeRoom(table.entries, table.count, 256, indexOf);
    Place(table.entries, SlotEntry{type, slot}, indexOf);
    ++table.count;
    slotEntries = table.entries.data();
    slotMask = table.entries.size() - 1;
    return slot;
}

} // namespace

std::ptrdiff_t& CastMemo::Offset(const std::type_info& dynamicType, std::ptrdiff_t baseOffset,
                                 std::uint32_t fromSlot, std::uint32_t toSlot) {
    // Per thread, so that no look-up takes a lock; type records live for the whole run.
    const std::uint64_t slots = (std::uint64_t{fromSlot} << 32) | toSlot;
    if (const CastEntry* entries = castEntries) {
        const std::size_t mask = castMask;
        for (std::size_t i = CastIndex(&dynamicType, baseOffset, slots) & mask;; i = (i + 1) & mask) {
            const CastEntry& entry = entries[i];
            if (entry.type == &dynamicType && entry.baseOffset == baseOffset && entry.slots == slots)
                return *entry.offset;
            if (entry.type == nullptr) break;
        }
    }
    return AddCastOffset(&dynamicType, baseOffset, slots);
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

namespace {
// Out of line, so that a remembered class is found with nothing set up for the calls here.
[[gnu::noinline]] std::uint32_t RememberSlot(const std::type_info& type) {
    return AddSlotByRecord(&type, TypeSlotOf(std::type_index(type)));
}
} // namespace

std::uint32_t TypeSlotOf(const std::type_info& type) {
    if (const SlotEntry* entries = slotEntries) {
        const std::size_t mask = slotMask;
        for (std::size_t i = SlotIndex(&type) & mask;; i = (i + 1) & mask) {
            if (entries[i].type == &type) return entries[i].slot;
            if (entries[i].type == nullptr) break;
        }
    }
    return RememberSlot(type);
}

std::uint32_t FindTypeSlot(std::type_index type) {
    Slots& slots = TheSlots();
    std::shared_lock lock(slots.mutex);
    auto found = slots.byType.find(type);
    return found == slots.byType.end() ? kNoTypeSlot : found->second;
}

} // namespace BoardEngine
