#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "game/straight_to_multiple_levels/StraightToMultipleLevels.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace KorvaneModules::DI {
class IDIConfiguration;
}
namespace Client::LevelSessionClient {
class ILevelSessionFailures;
}

namespace Code::BootStrapping {

// The early-game rule, for as long as the level sessions can run: once a session's play flow has
// failed, the player is left on the home screen instead of being sent into the level again.
class StraightToLevelsWhileSessionsRun final
    : public Client::StraightToMultipleLevels::IStraightToMultipleLevels {
public:
    StraightToLevelsWhileSessionsRun(
        std::shared_ptr<Client::StraightToMultipleLevels::IStraightToMultipleLevels> rule,
        std::shared_ptr<Client::LevelSessionClient::ILevelSessionFailures> failures)
        : rule_(std::move(rule)), failures_(std::move(failures)) {}
    bool ShouldGoStraightToLevel() override;

private:
    std::shared_ptr<Client::StraightToMultipleLevels::IStraightToMultipleLevels> rule_;
    std::shared_ptr<Client::LevelSessionClient::ILevelSessionFailures> failures_;
};

class MainFlowAdaptersComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    MainFlowAdaptersComposer(
        std::shared_ptr<Client::StraightToMultipleLevels::IStraightToMultipleLevels> rule,
        std::shared_ptr<Client::LevelSessionClient::ILevelSessionFailures> failures)
        : straightToMultipleLevels(
              std::make_shared<StraightToLevelsWhileSessionsRun>(std::move(rule), std::move(failures))) {}
    std::shared_ptr<Client::StraightToMultipleLevels::IStraightToMultipleLevels> straightToMultipleLevels;
};

namespace GameCompositionParts {
struct OrderEntry;
}

struct BootMainFlow {
    // The bindings of the main flow, the home screen and the level-session client.
    static void ConfigureDI(KorvaneModules::DI::IDIConfiguration& configuration);
    // The composers nothing else asks for, in their order, and the home-screen actions' phase.
    static void AddTypes(std::vector<GameCompositionParts::OrderEntry>& types);
};

void RegisterBootMainFlowTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Code::BootStrapping
