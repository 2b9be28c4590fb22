#pragma once

#include <cstdint>
#include <string_view>

namespace KorvaneModules::Hashing {

// FNV-1a: the same value on every run, build and machine, unlike std::hash. For what must stay
// put across them: the seeds that name bots and draw portraits, tie orders, colours by name,
// cache keys. Not for anything an attacker chooses against.
struct Fnv1a32 {
    static constexpr std::uint32_t OffsetBasis = 2166136261u;
    static constexpr std::uint32_t Prime = 16777619u;

    std::uint32_t value = OffsetBasis;

    constexpr Fnv1a32& Byte(std::uint8_t byte) {
        value = (value ^ byte) * Prime;
        return *this;
    }
    // The text's bytes as stored (UTF-8 for our texts), each taken unsigned.
    constexpr Fnv1a32& Bytes(std::string_view text) {
        for (const char c : text)
            Byte(static_cast<std::uint8_t>(c));
        return *this;
    }
};

struct Fnv1a64 {
    static constexpr std::uint64_t OffsetBasis = 14695981039346656037ull;
    static constexpr std::uint64_t Prime = 1099511628211ull;

    std::uint64_t value = OffsetBasis;

    constexpr Fnv1a64& Byte(std::uint8_t byte) {
        value = (value ^ byte) * Prime;
        return *this;
    }
    constexpr Fnv1a64& Bytes(std::string_view text) {
        for (const char c : text)
            Byte(static_cast<std::uint8_t>(c));
        return *this;
    }
    // One step over a whole word instead of its bytes: fewer steps for numeric keys, and the form
    // keys made of words were written with.
    constexpr Fnv1a64& Word(std::uint64_t word) {
        value = (value ^ word) * Prime;
        return *this;
    }
};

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
