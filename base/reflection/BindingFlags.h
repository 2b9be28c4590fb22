#pragma once

#include <cstdint>

namespace KorvaneModules::ReflectionUtilities {

// Member-selection flags, with the values the scanners' queries and stored settings use.
enum class BindingFlags : std::int32_t {
    Default = 0,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
};

constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr BindingFlags operator&(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(BindingFlags flags, BindingFlags flag) {
    return (static_cast<std::int32_t>(flags) & static_cast<std::int32_t>(flag)) != 0;
}

// Instance, Static, Public and NonPublic together (60).
constexpr BindingFlags AllMembers =
    BindingFlags::Instance | BindingFlags::Static | BindingFlags::Public | BindingFlags::NonPublic;

} // namespace KorvaneModules::ReflectionUtilities
