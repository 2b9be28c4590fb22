#include "board/engine/grid/Coord.h"

#include <cmath>

namespace BoardEngine {

std::string Coord::ToString() const {
    return "[" + std::to_string(x) + "," + std::to_string(y) + "]";
}

float Coord::Magnitude() const {
    if (x == 0 && y == 0) return 0.0f;
    // The sum is formed in 32 bits as on the original platform; wrap instead of overflowing.
    const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(x) * static_cast<std::uint32_t>(x) +
                                               static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(y));
    return std::sqrt(static_cast<float>(sum));
}

} // namespace BoardEngine
