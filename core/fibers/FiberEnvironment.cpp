/*
 * Supplies the frame time, clock and input tests that waits and animations read, bound to the
 * engine by default. Current() hands out one shared, changeable set, so replacing a callback
 * affects later reads everywhere.
 */
#include "core/fibers/FiberEnvironment.h"

#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/KeyCode.h"
#include "platform/engine/loop/Time.h"

namespace Fibers {

FiberEnvironment FiberEnvironment::EngineDefaults() {
    FiberEnvironment env;
    // Each callback asks the engine when called, so no value is stored.
    env.deltaTime = [] { return Engine::Time::deltaTime(); };
    env.realtimeSinceStartup = [] { return Engine::Time::realtimeSinceStartup(); };
    env.frameCount = [] { return Engine::Time::frameCount(); };
    env.clickToFinishPressed = [] {
        return Engine::Input::touchCount() > 0 || Engine::Input::GetMouseButtonDown(0) ||
               Engine::Input::GetKeyDown(Engine::KeyCode::Space);
    };
    env.primaryMouseHeld = [] { return Engine::Input::GetMouseButton(0); };
    return env;
}

FiberEnvironment& FiberEnvironment::Current() {
    static FiberEnvironment env = EngineDefaults();
    return env;
}

} // namespace Fibers
