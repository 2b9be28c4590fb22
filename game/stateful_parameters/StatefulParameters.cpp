/*
 * Wires the game's services to the analytics registry and describes the composer to the type
 * registry. All the work of the composer happens in its constructor: it first builds the four
 * trackers, then wraps each of them, and the three sources that need no tracker, in a parameter
 * and registers it. The composer keeps no members, so afterwards the trackers live only through
 * the parameters that hold them.
 */
#include "game/stateful_parameters/StatefulParameters.h"

#include "base/reflection/TypeRegistry.h"
#include "core/flows/IFlowStack.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/games_hub/EocLoopConfiguration.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"

namespace Client::StatefulParameters {

using namespace KorvaneModules;

// Defined here and not in the header because the call needs the full repository type, which the
// header only forward-declares.
StatefulValue ConfigVersionStatefulParameter::GetValue() {
    return source_->GetVersion();
}

StatefulParametersSystemComposer::StatefulParametersSystemComposer(
    std::shared_ptr<Analytics::IStatefulParameterRegistry> analytics,
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<PuzzleGames::GameCore::IFlowStack> flowStack,
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<ILivesAmountProvider> livesAmountProvider,
    std::shared_ptr<IAnalyticsContextProvider> analyticsContextProvider,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter,
    std::shared_ptr<GamesHub::IEocLoopConfiguration> eocLoopConfiguration) {
    auto flowLocation = std::make_shared<FlowLocationResolver>(std::move(flowStack));
    // The progression has two users. It is copied here and moved into the tracker in the next
    // statement; moving it here instead would leave that tracker a null pointer, which its
    // constructor dereferences.
    auto looping = std::make_shared<MainLevelsLoopingChecker>(
        mainLevelsProgression, std::move(mainLevelsDatabaseGetter), std::move(eocLoopConfiguration));
    // From here on the tracker has chained itself into the progression's single change callback,
    // so building a second tracker on the same progression adds another link to the chain.
    auto progression = std::make_shared<UserProgressionTracker>(std::move(mainLevelsProgression));
    auto sessionId = std::make_shared<LevelSessionIdTracker>(levelSessionEvents);

    // Each pointer is moved into its parameter, so none of these locals may be used after its own
    // line.
    analytics->Register(std::make_shared<ConfigVersionStatefulParameter>(std::move(configurationRepository)));
    analytics->Register(std::make_shared<ContextStatefulParameter>(std::move(analyticsContextProvider)));
    analytics->Register(std::make_shared<FlowLocationStatefulParameter>(std::move(flowLocation)));
    analytics->Register(std::make_shared<UserProgressionStatefulParameter>(std::move(progression)));
    analytics->Register(std::make_shared<UserLivesStatefulParameter>(std::move(livesAmountProvider)));
    analytics->Register(std::make_shared<LevelSessionIdStatefulParameter>(std::move(sessionId)));
    analytics->Register(std::make_shared<IsLoopingMainLevelsStatefulParameter>(std::move(looping)));
}

void RegisterStatefulParametersTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The nine parameter names stand in the same order as the nine constructor types. When the
    // constructor changes, change the type list, the names and the declaration in the header
    // together.
    auto package = registry.Assembly("com.zarozudidado.statefulparameters");
    package
        .Class<StatefulParametersSystemComposer>("Client.StatefulParameters.StatefulParametersSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Analytics::IStatefulParameterRegistry>,
                     std::shared_ptr<Configuration::IConfigurationRepository>,
                     std::shared_ptr<PuzzleGames::GameCore::IFlowStack>,
                     std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<ILivesAmountProvider>, std::shared_ptr<IAnalyticsContextProvider>,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<LevelAbstractions::IMainLevelsDatabaseGetter>,
                     std::shared_ptr<GamesHub::IEocLoopConfiguration>>(
            {.Parameters = {"analytics", "configurationRepository", "flowStack", "mainLevelsProgression",
                            "livesAmountProvider", "analyticsContextProvider", "levelSessionEvents",
                            "mainLevelsDatabaseGetter", "eocLoopConfiguration"}});
}

} // namespace Client::StatefulParameters
