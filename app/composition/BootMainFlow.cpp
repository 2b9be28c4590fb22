#include "app/composition/BootMainFlow.h"

#include "core/di/Configuration.h"
#include "core/fullscreen/FullScreenSystem.h"
#include "foundation/reflection/TypeRegistry.h"
#include "game/home_screen/HomeScreenActionImplementations.h"
#include "game/home_screen/MainFlow.h"
#include "game/level_session/LevelSessionClientComposition.h"
#include "game/level_session/LevelSessionStarter.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "ui/shell_adaptors/FullScreenInstantTransition.h"

namespace Code::BootStrapping {

using namespace KorvaneModules;

bool StraightToLevelsWhileSessionsRun::ShouldGoStraightToLevel() {
    return rule_->ShouldGoStraightToLevel() && !failures_->HasFailedSession();
}

void BootMainFlow::ConfigureDI(DI::IDIConfiguration& c) {
    c.ForAll().WhenInjecting<PuzzleGames::GameCore::IFullScreenTransition>().UseObject(
        std::static_pointer_cast<PuzzleGames::GameCore::IFullScreenTransition>(
            std::make_shared<Client::ShellAdaptors::FullScreenInstantTransition>()));
    c.ForAll().WhenInjecting<Client::MainFlow::ISkippedHomeScreenActionsHandler>().UseObject(
        std::static_pointer_cast<Client::MainFlow::ISkippedHomeScreenActionsHandler>(
            std::make_shared<NoRewardsWaitingForHome>()));
    c.For<Client::MainFlow::MainFlowSystemComposer>()
        .WhenInjecting<Client::StraightToMultipleLevels::IStraightToMultipleLevels>()
        .Use<MainFlowAdaptersComposer>();
    c.For<MainFlowAdaptersComposer>()
        .WhenInjecting<Client::StraightToMultipleLevels::IStraightToMultipleLevels>()
        .Use<Client::StraightToMultipleLevels::StraightToMultipleLevelsSystemComposer>();
}

void BootMainFlow::AddTypes(std::vector<std::type_index>& types) {
    types.insert(types.end(),
                 {typeid(FullScreen::FullScreenSystemBuilder),
                  typeid(LevelSessionRunner::LevelSessionRunnerSystem),
                  typeid(Client::LevelSessionClient::LevelSessionStarterSystemComposer),
                  typeid(Client::MainFlow::MainFlowSystemComposer),
                  typeid(Client::MainFlow::HomeScreenActionsImplementationsSystemComposer),
                  typeid(Client::MainFlow::HomeScreenFeatureSideButtonAnimationsSystemComposer)});
}

void RegisterBootMainFlowTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto runner = registry.Assembly("com.zarozudidado.levelsessionrunner");
    runner.Interface<LevelSessionRunner::ILevelSessionRunnerFactory>(
        "KorvaneModules.LevelSessionRunner.ILevelSessionRunnerFactory");
    runner.Interface<LevelSessionRunner::IContextBasedPreAttemptFactoryRegistry>(
        "KorvaneModules.LevelSessionRunner.IContextBasedPreAttemptFactoryRegistry");
    runner
        .Class<LevelSessionRunner::LevelSessionRunnerSystem>(
            "KorvaneModules.LevelSessionRunner.LevelSessionRunnerSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelAbstractions::ILevelSessionEventsInvoker>,
                     std::shared_ptr<LevelSessionRunner::ILevelContextExtractor>>(
            {.Parameters = {"levelSessionEventsInvoker", "levelContextExtractor"}})
        .Field("levelSessionRunnerFactory",
               &LevelSessionRunner::LevelSessionRunnerSystem::levelSessionRunnerFactory)
        .Field("contextBasedPreAttemptFactoryRegistry",
               &LevelSessionRunner::LevelSessionRunnerSystem::contextBasedPreAttemptFactoryRegistry);
    auto adapters = registry.Assembly("GameAdapters");
    adapters.Class<MainFlowAdaptersComposer>("Code.BootStrapping.MainFlowAdaptersComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Client::StraightToMultipleLevels::IStraightToMultipleLevels>,
                     std::shared_ptr<Client::LevelSessionClient::ILevelSessionFailures>>(
            {.Parameters = {"straightToMultipleLevels", "levelSessionFailures"}})
        .Field("straightToMultipleLevels", &MainFlowAdaptersComposer::straightToMultipleLevels);
}

} // namespace Code::BootStrapping
