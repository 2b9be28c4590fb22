#pragma once

#include <cstdint>
#include <typeindex>

namespace BoardEngine {

// A small integer per class, given on first use and kept for the run, so that component and state
// look-ups index an array instead of hashing or comparing the type's name on every call.
std::uint32_t TypeSlotOf(std::type_index type);
// The same slot, remembered per thread by the address of the type's record, so that the many
// states a board adds take no lock and hash no name.
std::uint32_t TypeSlotOf(const std::type_info& type);
// The slot of `type` when one was ever given, else kNoTypeSlot; never gives one.
std::uint32_t FindTypeSlot(std::type_index type);
inline constexpr std::uint32_t kNoTypeSlot = 0xffffffffu;

template <class T> std::uint32_t TypeSlot() {
    static const std::uint32_t slot = TypeSlotOf(typeid(T));
    return slot;
}

} // namespace BoardEngine
