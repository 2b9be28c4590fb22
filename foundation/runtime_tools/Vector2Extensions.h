#pragma once

#include "platform/engine/math/Vector2.h"

#include <cmath>

class Vector2Extensions {
public:
    // Width over height; 0 for a zero height.
    static float Aspect(Engine::Vector2 v) { return v.y == 0.0f ? 0.0f : v.x / v.y; }

    // A quarter turn counter-clockwise at unit length; zero for a (nearly) zero vector.
    static Engine::Vector2 GetNormal(Engine::Vector2 v) {
        const float length = std::sqrt(v.x * v.x + v.y * v.y);
        if (!(length > 0.00001f)) return {0.0f, 0.0f};
        return {-v.y / length, v.x / length};
    }
};
