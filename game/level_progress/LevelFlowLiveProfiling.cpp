/*
 * Opens a live-profiler sample when an attempt starts and closes it at the final result, pairing
 * the two calls by SampleId.
 */
#include "game/level_progress/LevelFlowLiveProfiling.h"

#include "game/level_info/LevelInfo.h"
#include "services/live_profiling/LiveProfilerHooks.h"

#include <string>

namespace Client::LevelProgress {

using KorvaneModules::LevelAbstractions::ILevelSessionData;
using KorvaneModules::LiveProfiling::LiveProfilerHooks;

LevelFlowLiveProfiling::LevelFlowLiveProfiling(
    KorvaneModules::LevelAbstractions::ILevelSessionEvents& sessionEvents)
    : attemptStarted_(sessionEvents.AddAttemptStarted([](const std::shared_ptr<ILevelSessionData>& data) {
          // Missing session data or level info doesn't stop the sample: it begins with an empty
          // trigger and context. With info for level 12, the trigger is "12".
          auto info = data ? data->GetCustomData<LevelSessionClient::LevelInfo>() : nullptr;
          const std::string trigger = info ? std::to_string(info->HumanLevelNumber()) : std::string();
          const std::string context = info ? info->LevelFilename() : std::string();
          LiveProfilerHooks::BeginSample(SampleId, trigger, context, "");
      })),
      finalResult_(sessionEvents.AddFinalResult(
          [](const std::shared_ptr<ILevelSessionData>&) { LiveProfilerHooks::EndSample(SampleId, ""); })) {}

} // namespace Client::LevelProgress
