#pragma once

#include <cstdint>
#include <string_view>

namespace KorvaneModules::Hashing {

// FNV-1a: the same value on every run, build and machine, unlike std::hash. For what must stay
// put across them: the seeds that name bots and draw portraits, tie orders, colours by name,
// cache keys. Not for anything an attacker chooses against.
template <class Hash, Hash Basis, Hash Multiplier> struct Fnv1a {
    static constexpr Hash OffsetBasis = Basis;
    static constexpr Hash Prime = Multiplier;

    Hash value = OffsetBasis;

    constexpr Fnv1a& Byte(std::uint8_t byte) {
        value = (value ^ byte) * Prime;
        return *this;
    }
    // The text's bytes as stored (UTF-8 for our texts), each taken unsigned.
    constexpr Fnv1a& Bytes(std::string_view text) {
        for (const char c : text)
            Byte(static_cast<std::uint8_t>(c));
        return *this;
    }
    // One step over a whole word instead of its bytes: fewer steps for numeric keys, and the form
    // keys made of words were written with.
    constexpr Fnv1a& Word(Hash word) {
        value = (value ^ word) * Prime;
        return *this;
    }
};

using Fnv1a32 = Fnv1a<std::uint32_t, 2166136261u, 16777619u>;
using Fnv1a64 = Fnv1a<std::uint64_t, 14695981039346656037ull, 1099511628211ull>;

constexpr std::uint32_t Fnv1a32Of(std::string_view text) {
    return Fnv1a32{}.Bytes(text).value;
}

constexpr std::uint64_t Fnv1a64Of(std::string_view text) {
    return Fnv1a64{}.Bytes(text).value;
}

// The 32-bit hash of a text as the signed seed the random streams take.
constexpr std::int32_t StableSeedOf(std::string_view text) {
    return static_cast<std::int32_t>(Fnv1a32Of(text));
}

} // namespace KorvaneModules::Hashing
