/*
 * Ties the profiling of level attempts to two session events; the composer keeps the profiler, and
 * with it the subscriptions, for as long as it lives itself.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "levels/abstractions/LevelSession.h"

#include <memory>

namespace Client::LevelProgress {

// Times every level attempt, from its start to the session's final result, as one sample.
class LevelFlowLiveProfiling final {
public:
    // Both the begin and the end call use this id, so they can't drift apart.
    static constexpr const char* SampleId = "LevelAttempt";

    explicit LevelFlowLiveProfiling(KorvaneModules::LevelAbstractions::ILevelSessionEvents& sessionEvents);

private:
    Engine::Subscription attemptStarted_;
    Engine::Subscription finalResult_;
};

class ClientLiveProfilingSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit ClientLiveProfilingSystemComposer(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> sessionEvents)
        : profiling_(std::make_shared<LevelFlowLiveProfiling>(*sessionEvents)) {}

private:
    // Private, since other systems have nothing to ask of it.
    std::shared_ptr<LevelFlowLiveProfiling> profiling_;
};

} // namespace Client::LevelProgress
