#pragma once

#include "platform/engine/core/Component.h"

#include <memory>

namespace Fibers {
class FiberRunner;
}

namespace BoardEngine::AudioCore {

// Steps a Manual-bucket runner once per rendered frame while its object is active.
class FiberRunnerStepper final : public Engine::ScriptBehaviour {
public:
    FiberRunnerStepper() = default;
    FiberRunnerStepper(const FiberRunnerStepper& other)
        : ScriptBehaviour(other), fiberRunner_(other.fiberRunner_) {}

    void Init(std::shared_ptr<Fibers::FiberRunner> fiberRunner) { fiberRunner_ = std::move(fiberRunner); }

protected:
    void Update() override;

private:
    std::shared_ptr<Fibers::FiberRunner> fiberRunner_;
};

} // namespace BoardEngine::AudioCore
