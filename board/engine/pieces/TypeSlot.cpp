#include "board/engine/pieces/TypeSlot.h"

#include "board/engine/pieces/CachedCast.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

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

struct CastKey {
    const std::type_info* dynamicType;
    std::ptrdiff_t baseOffset;
    std::uint64_t slots;
    bool operator==(const CastKey&) const = default;
};

struct CastKeyHash {
    std::size_t operator()(const CastKey& key) const noexcept {
        std::uint64_t h = reinterpret_cast<std::uintptr_t>(key.dynamicType) * 0x9E3779B97F4A7C15ull;
        h ^= (static_cast<std::uint64_t>(key.baseOffset) + key.slots) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

} // namespace

std::ptrdiff_t& CastMemo::Offset(const std::type_info& dynamicType, std::ptrdiff_t baseOffset,
                                 std::uint32_t fromSlot, std::uint32_t toSlot) {
    // Per thread, so that no look-up takes a lock; type records live for the whole run.
    thread_local std::unordered_map<CastKey, std::ptrdiff_t, CastKeyHash> offsets;
    const CastKey key{&dynamicType, baseOffset, (std::uint64_t{fromSlot} << 32) | toSlot};
    return offsets.try_emplace(key, kUnknown).first->second;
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
    thread_local std::unordered_map<const std::type_info*, std::uint32_t> known;
    if (auto found = known.find(&type); found != known.end()) return found->second;
    const std::uint32_t slot = TypeSlotOf(std::type_index(type));
    known.emplace(&type, slot);
    return slot;
}

std::uint32_t FindTypeSlot(std::type_index type) {
    Slots& slots = TheSlots();
    std::shared_lock lock(slots.mutex);
    auto found = slots.byType.find(type);
    return found == slots.byType.end() ? kNoTypeSlot : found->second;
}

} // namespace BoardEngine
