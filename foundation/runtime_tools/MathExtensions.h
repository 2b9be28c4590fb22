#pragma once

#include "platform/engine/math/Vector2.h"

#include <cmath>

class MathExtensions {
public:
    // Degrees in [0, 360): (1, 0) is 0, (0, 1) is 90, (0, -1) is 270.
    static float DirectionToDegrees(Engine::Vector2 dir) {
        float degrees = std::atan2(dir.y, dir.x) * 57.29578f;
        if (degrees < 0.0f) degrees += 360.0f;
        return degrees;
    }

    // Any sequence of numbers (list of ints or floats, queue of floats); NaN when empty.
    template <class Numbers> static float Average(const Numbers& numbers) {
        float sum = 0.0f;
        float count = 0.0f;
        for (const auto& n : numbers) {
            sum += static_cast<float>(n);
            count += 1.0f;
        }
        return sum / count;
    }
};
