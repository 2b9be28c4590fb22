#include "platform/engine/math/Vector2Int.h"

#include "platform/system/Exceptions.h"

#include <climits>

namespace Engine {

int Vector2Int::operator[](int index) const {
    if (index == 0) return x;
    if (index == 1) return y;
    throw System::IndexOutOfRangeException("Invalid Vector2Int index addressed: " + std::to_string(index) +
                                           "!");
}

int& Vector2Int::operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    throw System::IndexOutOfRangeException("Invalid Vector2Int index addressed: " + std::to_string(index) +
                                           "!");
}

Vector2Int operator/(Vector2Int a, int d) {
    if (d == 0) throw System::DivideByZeroException("Attempted to divide by zero.");
    // INT_MIN / -1 overflows; it wraps to INT_MIN.
    auto divide = [d](int v) { return Vector2Int::Wrap(int64_t{v} / d); };
    return {divide(a.x), divide(a.y)};
}

} // namespace Engine
