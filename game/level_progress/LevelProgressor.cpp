/*
 * Turns each final result of a completed level into a progress step of 1; lost attempts and
 * missing session data raise nothing.
 */
#include "game/level_progress/LevelProgressor.h"

#include "foundation/progressor/ProgressorRepository.h"

namespace Client::LevelProgress {

using KorvaneModules::LevelAbstractions::ILevelSessionData;

LevelProgressor::LevelProgressor(KorvaneModules::LevelAbstractions::ILevelSessionEvents& sessionEvents)
    : finalResult_(sessionEvents.AddFinalResult([this](const std::shared_ptr<ILevelSessionData>& data) {
          if (data && data->CompletedLevel()) progressChanged_.Raise(1);
      })) {}

ProgressorClientSystem::ProgressorClientSystem(
    std::shared_ptr<KorvaneModules::Progressor::IProgressorRegistry> progressorRegistry,
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> sessionEvents) {
    // No reference is kept here, so the progressor lives only as long as the registry, or another
    // holder, keeps it.
    progressorRegistry->Register(std::make_shared<LevelProgressor>(*sessionEvents));
}

} // namespace Client::LevelProgress
