#pragma once

#include <functional>

namespace Fibers {

// What the waits read of the engine: frame time, real time and the touch, click and key tests.
// Defaults read the engine clock; tests install their own frames.
struct FiberEnvironment {
    std::function<float()> deltaTime;
    std::function<float()> realtimeSinceStartup;
    std::function<int()> frameCount;
    // A touch on the screen, the primary mouse button went down or Space went down, this frame.
    std::function<bool()> clickToFinishPressed;
    // The primary mouse button is held this frame.
    std::function<bool()> primaryMouseHeld;

    static FiberEnvironment& Current();
    static FiberEnvironment EngineDefaults();
};

} // namespace Fibers
