#pragma once

#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"

// Corners of a rectangle whose y grows upward: (x, y) is the bottom-left corner.
class RectExtensions {
public:
    static Engine::Vector2 TopLeft(Engine::Rect r) { return {r.x, r.y + r.height}; }
    static Engine::Vector2 TopRight(Engine::Rect r) { return {r.x + r.width, r.y + r.height}; }
    static Engine::Vector2 BottomLeft(Engine::Rect r) { return {r.x, r.y}; }
    static Engine::Vector2 BottomRight(Engine::Rect r) { return {r.x + r.width, r.y}; }
    static Engine::Vector2 Size(Engine::Rect r) { return {r.width, r.height}; }
};
