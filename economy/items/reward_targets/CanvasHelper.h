#pragma once

#include "platform/engine/core/Forward.h"

namespace KorvaneModules::Rewards {

// Drawing order of canvases.
struct CanvasHelper {
    // The root canvas of the nearest canvas above the transform (inactive ones included): its
    // camera's depth, or its sorting order without a camera; 0 outside any canvas.
    static float GetStackDepth(const Engine::Transform* transform);
    static bool IsAbove(const Engine::Transform* a, const Engine::Transform* b) {
        return GetStackDepth(a) > GetStackDepth(b);
    }
};

// Places a transform in its parent's space, keeping a rectangle's anchored position in step so
// that a layout pass does not move it back.
struct RectPlacement {
    static void SetLocalPosition(Engine::Transform* transform, float x, float y, float z);
    static void SetWorldPosition(Engine::Transform* transform, float x, float y, float z);
};

} // namespace KorvaneModules::Rewards
