/*
 * Steps its fiber runner once per Update, and does nothing until Init has supplied one.
 */
#include "foundation/audio/FiberRunnerStepper.h"

#include "core/fibers/FiberRunner.h"

namespace BoardEngine::AudioCore {

void FiberRunnerStepper::Update() {
    if (fiberRunner_ != nullptr) fiberRunner_->Step();
}

} // namespace BoardEngine::AudioCore
