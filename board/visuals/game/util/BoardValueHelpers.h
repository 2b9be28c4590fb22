#pragma once

#include "base/random/EngineRandom.h"

#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace BoardEngine {

// Flag arithmetic over 32-bit enumerations. C++ cannot list an enumeration's members, so the
// member-walking helpers take them in ascending order from the caller.
struct BitwiseOperationUtility {
    template <class E>
        requires(std::is_enum_v<E> && sizeof(E) == 4)
    static std::int32_t GetBitCount(E enumValue) {
        auto v = static_cast<std::uint32_t>(enumValue);
        std::int32_t count = 0;
        while (v != 0) {
            v &= v - 1;
            ++count;
        }
        return count;
    }
    // Members sharing a bit with the value; the caller passes a value that shares one.
    template <class E> static E PickRandom(E enumValue, std::span<const E> members) {
        std::vector<E> collected;
        for (E m : members)
            if ((static_cast<std::uint32_t>(enumValue) & static_cast<std::uint32_t>(m)) != 0)
                collected.push_back(m);
        KorvaneModules::Random::EngineRandom random;
        return collected[static_cast<std::size_t>(
            random.Range(0, static_cast<std::int32_t>(collected.size())))];
    }
    // Members whose bits are all set in the value, the zero member left out.
    template <class E> static std::vector<E> Iterate(E enumValue, std::span<const E> members) {
        std::vector<E> result;
        const auto v = static_cast<std::uint32_t>(enumValue);
        for (E m : members) {
            const auto bits = static_cast<std::uint32_t>(m);
            if (bits != 0 && (v & bits) == bits) result.push_back(m);
        }
        return result;
    }
};

// An editor-set pair; nothing orders or checks its ends.
template <class T> class Range {
public:
    Range() = default;
    Range(T minValue, T maxValue) : minValue_(minValue), maxValue_(maxValue) {}
    T MinValue() const { return minValue_; }
    T MaxValue() const { return maxValue_; }

private:
    T minValue_{};
    T maxValue_{};
};

// Editor-ordered key-value pairs; the first entry of a key wins, the default when none matches.
template <class T1, class T2> class SerializableMapping {
public:
    struct Mapping {
        T1 key{};
        T2 value{};
        const T1& Key() const { return key; }
        const T2& Value() const { return value; }
    };
    std::vector<Mapping> mappings;

    T2 Get(const T1& key) const {
        for (const Mapping& m : mappings)
            if (m.key == key) return m.value;
        return T2{};
    }
};

} // namespace BoardEngine
