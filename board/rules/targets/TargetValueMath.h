#pragma once

#include <cstdint>

namespace BoardEngine::TargetValueEvaluation {

// Target values are configured weights summed over pieces: they wrap as 32-bit integers rather
// than reach signed overflow.
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

} // namespace BoardEngine::TargetValueEvaluation
