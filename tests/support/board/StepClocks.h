#pragma once

#include "core/fibers/FiberEnvironment.h"

#include <functional>
#include <optional>

namespace BoardTest {

// Sets, while alive, how long a fiber step takes and, when given, the engine loop's fixed step, so
// that routines waiting in game time advance with the board; the previous values come back after.
class StepClocks {
public:
    explicit StepClocks(std::function<float()> fiberStep, std::optional<float> fixedStep = std::nullopt);
    ~StepClocks();
    StepClocks(const StepClocks&) = delete;
    StepClocks& operator=(const StepClocks&) = delete;

private:
    Fibers::FiberEnvironment previousFibers_;
    std::optional<float> previousFixedStep_;
};

} // namespace BoardTest
