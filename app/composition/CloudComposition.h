#pragma once

#include "core/di/SystemComposition.h"
#include "services/cloud/sync/CloudSynchronizationController.h"

#include <memory>

namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace Code::BootStrapping {

// The synchronization controller runs a pass after each level; it hears only the end of a session.
class LevelSessionEndedEventsFromLevelSessions final
    : public KorvaneModules::KorvaneCloud::Synchronization::ILevelSessionEndedEvents {
public:
    explicit LevelSessionEndedEventsFromLevelSessions(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents)
        : levelSessionEvents_(std::move(levelSessionEvents)) {}
    [[nodiscard]] Engine::Subscription AddSessionEnded(std::function<void()> handler) override;

private:
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents_;
};

// Built when the cloud stack first asks for what it offers.
class CloudAdaptersComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit CloudAdaptersComposer(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents)
        : levelSessionEndedEvents(
              std::make_shared<LevelSessionEndedEventsFromLevelSessions>(std::move(levelSessionEvents))) {}

    std::shared_ptr<KorvaneModules::KorvaneCloud::Synchronization::ILevelSessionEndedEvents>
        levelSessionEndedEvents;
};

void RegisterCloudCompositionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Code::BootStrapping
