/*
 * Offers level completion as a progress source: the progressor listens for final results and
 * signals through ProgressChanged(), while the composer creates it and hands it to the registry.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "foundation/progressor/IProgressor.h"
#include "levels/abstractions/LevelSession.h"

#include <memory>
#include <string>

namespace KorvaneModules::Progressor {
// The constructor takes it only through a shared_ptr, so the full type is needed just in the
// source.
class IProgressorRegistry;
}

namespace Client::LevelProgress {

// One unit of "Levels" progress for every completed level.
class LevelProgressor final : public KorvaneModules::Progressor::IProgressor {
public:
    static constexpr const char* ProgressType = "Levels";

    explicit LevelProgressor(KorvaneModules::LevelAbstractions::ILevelSessionEvents& sessionEvents);

    std::string Type() const override { return ProgressType; }
    Engine::Signal<std::int32_t>& ProgressChanged() override { return progressChanged_; }

private:
    // Declared before the subscription, whose handler raises it, so the signal is destroyed after
    // the subscription.
    Engine::Signal<std::int32_t> progressChanged_;
    Engine::Subscription finalResult_;
};

class ProgressorClientSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    ProgressorClientSystem(
        std::shared_ptr<KorvaneModules::Progressor::IProgressorRegistry> progressorRegistry,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> sessionEvents);
};

} // namespace Client::LevelProgress
