#include "board/engine/pieces/TypeSlot.h"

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

} // namespace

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
