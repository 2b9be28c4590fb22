#include "board/visuals/audio_core/FiberRunnerStepper.h"

#include "core/fibers/FiberRunner.h"

namespace BoardEngine::AudioCore {

void FiberRunnerStepper::Update() {
    if (fiberRunner_ != nullptr) fiberRunner_->Step();
}

} // namespace BoardEngine::AudioCore
