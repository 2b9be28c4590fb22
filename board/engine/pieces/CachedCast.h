#pragma once

#include "board/engine/pieces/TypeSlot.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace BoardEngine {

namespace CastMemo {
inline constexpr std::ptrdiff_t kUnknown = PTRDIFF_MAX;
inline constexpr std::ptrdiff_t kFails = PTRDIFF_MIN;
// This thread's remembered distance from a `fromSlot` sub-object, `baseOffset` bytes into an
// object of `dynamicType`, to its `toSlot` sub-object; kUnknown until it is remembered.
std::ptrdiff_t& Offset(const std::type_info& dynamicType, std::ptrdiff_t baseOffset, std::uint32_t fromSlot,
                       std::uint32_t toSlot);
} // namespace CastMemo

// dynamic_cast<T*>(object), with the answer remembered per thread. A failed cross-cast walks the
// whole class hierarchy, and boards ask the same few questions of the same classes by the
// thousand. The answer depends only on the object's dynamic type and on which sub-object `object`
// is (its static type and its place in the object), so those are the key.
template <class T, class From> T* CachedDynamicCast(From* object) {
    if (object == nullptr) return nullptr;
    const char* at = reinterpret_cast<const char*>(object);
    const std::ptrdiff_t baseOffset = at - static_cast<const char*>(dynamic_cast<const void*>(object));
    std::ptrdiff_t& offset = CastMemo::Offset(typeid(*object), baseOffset, TypeSlot<From>(), TypeSlot<T>());
    if (offset == CastMemo::kUnknown) {
        T* cast = dynamic_cast<T*>(object);
        offset = cast == nullptr ? CastMemo::kFails : reinterpret_cast<const char*>(cast) - at;
    }
    if (offset == CastMemo::kFails) return nullptr;
    return reinterpret_cast<T*>(const_cast<char*>(at) + offset);
}

// IPieceStateCollection::GetStateImplementing (the first state, in collection order, that is a T),
// with the casts remembered.
template <class T, class States> T* CachedStateImplementing(const States& states) {
    for (const auto& state : states.IterateStates())
        if (T* t = CachedDynamicCast<T>(state.get())) return t;
    return nullptr;
}

} // namespace BoardEngine
