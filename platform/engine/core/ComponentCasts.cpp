#include "platform/engine/core/ComponentCasts.h"

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <utility>

namespace Engine::ComponentCasts {

namespace {

constexpr std::ptrdiff_t kFails = Detail::kFails;

// The answer depends on the object's dynamic type and on which Component sub-object the
// reference names (its distance from the object's start), so both make the key.
struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t base = 0;
    std::ptrdiff_t transform = kFails;
    std::ptrdiff_t behaviour = kFails;
};

constexpr unsigned kSlotBits = 8;
constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
// A class is looked for in this many slots from its own, so that a board's two dozen classes
// rarely push one another out.
constexpr std::size_t kProbes = 4;

// Trivially destructible, so a component added late in a thread's exit is still answered.
thread_local std::array<Entry, kSlots> table;

std::size_t SlotOf(const std::type_info* type) {
    const auto bits = reinterpret_cast<std::uintptr_t>(type);
    return static_cast<std::size_t>((static_cast<std::uint64_t>(bits) * 0x9E3779B97F4A7C15ull) >>
                                    (64 - kSlotBits));
}

std::ptrdiff_t Distance(const void* from, const void* to) {
    if (to == nullptr) return kFails;
    return static_cast<const char*>(to) - static_cast<const char*>(from);
}

template <class T> T* At(Component& component, std::ptrdiff_t offset) {
    if (offset == kFails) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + offset);
}

// The slot of `rows` that holds what `matches`, looked for from `home` on (found), or else the
// first free one of those slots, or with none free `home` itself, for the caller to fill.
template <class Row, std::size_t N, class Matches>
std::pair<Row&, bool> Slot(std::array<Row, N>& rows, std::size_t home, Matches matches) {
    for (std::size_t probe = 0; probe < kProbes; ++probe) {
        Row& row = rows[(home + probe) % N];
        if (matches(row)) return {row, true};
        if (row.type == nullptr) return {row, false};
    }
    return {rows[home], false};
}

// Any other cast: keyed by the class asked about as well.
struct Answer {
    const std::type_info* type = nullptr;
    const std::type_info* target = nullptr;
    std::ptrdiff_t base = 0;
    std::ptrdiff_t distance = kFails;
};

// Room for the (class, cast) pairs of the busiest screens, with slots to spare; 32 KiB a thread.
constexpr unsigned kAnswerBits = 10;
constexpr std::size_t kAnswerSlots = std::size_t{1} << kAnswerBits;

thread_local std::array<Answer, kAnswerSlots> answers;

std::size_t AnswerSlotOf(const std::type_info* type, const std::type_info* target) {
    const auto bits =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) ^
        (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(target)) * 0xC2B2AE3D27D4EB4Full);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - kAnswerBits));
}

} // namespace

std::ptrdiff_t Detail::DistanceTo(Component& component, const std::type_info& target, Cast cast) {
    const std::type_info* type = &typeid(component);
    const std::ptrdiff_t base = Distance(dynamic_cast<const void*>(&component), &component);
    auto [answer, found] = Slot(answers, AnswerSlotOf(type, &target), [&](const Answer& a) {
        return a.type == type && a.target == &target && a.base == base;
    });
    if (!found) {
        answer.type = type;
        answer.target = &target;
        answer.base = base;
        answer.distance = cast(component);
    }
    return answer.distance;
}

Kinds Of(Component& component) {
    const std::type_info* type = &typeid(component);
    const std::ptrdiff_t base = Distance(dynamic_cast<const void*>(&component), &component);
    auto [entry, found] =
        Slot(table, SlotOf(type), [&](const Entry& e) { return e.type == type && e.base == base; });
    if (!found) {
        entry.type = type;
        entry.base = base;
        entry.transform = Distance(&component, dynamic_cast<Transform*>(&component));
        entry.behaviour = Distance(&component, dynamic_cast<ScriptBehaviour*>(&component));
    }
    return Kinds{At<Transform>(component, entry.transform), At<ScriptBehaviour>(component, entry.behaviour)};
}

} // namespace Engine::ComponentCasts
