/*
 * Enters the level-progress composers and the interfaces they offer in the type registry, under
 * textual names. A composer's entry gives its constructor's argument types together with a name
 * for each argument, in the same order. Composers that offer something also list their public
 * fields, and the interface behind each such field is registered at the top. The progressor and
 * live-profiling composers list no field, because they work through session events alone.
 */
#include "game/level_progress/LevelProgressTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/progressor/ProgressorRepository.h"
#include "game/level_progress/LevelBoardState.h"
#include "game/level_progress/LevelFlowLiveProfiling.h"
#include "game/level_progress/LevelProgressor.h"
#include "game/level_progress/LevelStreakTrackingClient.h"
#include "game/level_progress/MovesAdjustment.h"

namespace Client::LevelProgress {

using KorvaneModules::LevelAbstractions::ILevelSessionEvents;
using KorvaneModules::SystemComposition::ISystemComposer;

// The strings are independent of the C++ names: "levelSessionEvents" is the registered name even
// where the constructor calls its parameter sessionEvents. Renaming a class or parameter in C++
// must therefore leave its string alone, while a changed constructor signature must be repeated
// here in both the types and the names.
void RegisterLevelProgressTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    // The interfaces and classes below are all entered through this one package handle.
    auto package = registry.Assembly("com.zarozudidado.levelprogress");
    package.Interface<ILevelBoardStateProvider>("Client.LevelProgress.ILevelBoardStateProvider");
    package.Interface<IMovesAdjustment>("Client.LevelProgress.IMovesAdjustment");
    package.Interface<IMovesAdjustmentRegistry>("Client.LevelProgress.IMovesAdjustmentRegistry");
    package.Interface<KorvaneModules::LevelStreakTracking::ILevelSessionDataForLevelStreakTracking>(
        "KorvaneModules.LevelStreakTracking.ILevelSessionDataForLevelStreakTracking");
    package.Class<ProgressorClientSystem>("Client.LevelProgress.ProgressorClientSystem")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Progressor::IProgressorRegistry>,
                     std::shared_ptr<ILevelSessionEvents>>(
            {.Parameters = {"progressorRegistry", "levelSessionEvents"}});
    package
        .Class<LevelBoardStateAccessSystemComposer>(
            "Client.LevelProgress.LevelBoardStateAccessSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<ILevelSessionEvents>>({.Parameters = {"levelSessionEvents"}})
        .Field("levelBoardStateProvider", &LevelBoardStateAccessSystemComposer::levelBoardStateProvider);
    package
        .Class<LevelStreakTrackingClientSystemComposer>(
            "Client.LevelProgress.LevelStreakTrackingClientSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor()
        .Field("levelSessionDataForLevelStreakTracking",
               &LevelStreakTrackingClientSystemComposer::levelSessionDataForLevelStreakTracking);
    package.Class<ClientLiveProfilingSystemComposer>("Client.LevelProgress.ClientLiveProfilingSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<ILevelSessionEvents>>({.Parameters = {"levelSessionEvents"}});
    package.Class<MovesAdjustmentSystem>("Client.LevelProgress.MovesAdjustmentSystem")
        .Implements<ISystemComposer>()
        .Constructor()
        .Field("movesAdjustment", &MovesAdjustmentSystem::movesAdjustment)
        .Field("movesAdjustmentRegistry", &MovesAdjustmentSystem::movesAdjustmentRegistry);
}

} // namespace Client::LevelProgress
