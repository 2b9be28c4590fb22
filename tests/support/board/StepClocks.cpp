/*
 * Replaces the fiber environment's step, and the engine's fixed step if one is given, and puts the
 * saved values back on destruction. Overlapping instances must therefore end in reverse order.
 */
#include "tests/support/board/StepClocks.h"

#include "platform/engine/loop/Time.h"

namespace BoardTest {

StepClocks::StepClocks(std::function<float()> fiberStep, std::optional<float> fixedStep)
    : previousFibers_(Fibers::FiberEnvironment::Current()) {
    if (fixedStep) {
        previousFixedStep_ = Engine::Time::fixedDeltaTime();
        Engine::Time::SetFixedDeltaTime(*fixedStep);
    }
    Fibers::FiberEnvironment::Current().deltaTime = std::move(fiberStep);
}

StepClocks::~StepClocks() {
    // Left empty when no fixed step was given, so the engine's value is then not touched.
    if (previousFixedStep_) Engine::Time::SetFixedDeltaTime(*previousFixedStep_);
    Fibers::FiberEnvironment::Current() = previousFibers_;
}

} // namespace BoardTest
