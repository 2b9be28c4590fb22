#include "app/composition/GameComposition.h"

#include "app/composition/BootMainFlow.h"
#include "app/composition/GameCompositionParts.h"
#include "app/composition/GameModules.h"
#include "base/build/DevelopmentBuild.h"
#include "devtools/cheats/CheatLevelCompletionCheckerFactory.h"
#include "platform/engine/core/Debug.h"

#include <array>
#include <string_view>

namespace Code::BootStrapping {

using namespace KorvaneModules;

namespace {

// The live events' phases in the order they are composed: a new live event's phase goes at the
// end unless it must be composed before another's.
constexpr auto LiveEventPhases = std::to_array<std::string_view>({
    "DailyRewards",
    "DailySpinWheel",
    "RateUs",
    "ProgressionFeatures",
    "TemplateProgressionFeature",
    "SeasonPass",
    "LevelRush",
    "LevelClimb",
    "Tournaments",
    "LevelProgress",
    "TemplateFeatures",
    "TemplateMiniGameLevelRewards",
    "BattleRoyale",
    "EocTournament",
    "EocTournamentViews",
    "TeamCollection",
    "TournamentBots",
});

} // namespace

void GameComposition::ConfigureDI(DI::IDIConfiguration& diConfiguration, BootPlugins& bootPlugins,
                                  const KorvaneCloud::GameWebServiceRequest::QumoCoreSetupData& cloudSetup) {
    GameCompositionParts::ConfigureBootDI(diConfiguration, cloudSetup);
    GameCompositionParts::ConfigureFeaturesDI(diConfiguration);
    GameCompositionParts::ConfigureLevelsDI(diConfiguration);
    GameCompositionParts::ConfigureOffersTeamsAndStoryDI(diConfiguration);
    // Each module's bindings among its own types, in the list's order. None binds an injection
    // the game's parts bind, so their place among the game's bindings changes nothing.
    for (const FeatureModules::FeatureModule* module : GameModules())
        if (module->ConfigureDI != nullptr) module->ConfigureDI(diConfiguration);
    BootMainFlow::ConfigureDI(diConfiguration);
    bootPlugins.ConfigureDI(diConfiguration);
    // After the game core's null requester, which a release build keeps.
    if (Brisevale::Build::IsDevelopmentBuild()) BoardEngine::ConfigureLevelCheatsDI(diConfiguration);
}

GameCompositionParts::OwnTypeOrder GameCompositionParts::GameOwnTypeOrder() {
    OwnTypeOrder types;
    AddAccountAndPlatformTypes(types);
    AddStreakAndConsequenceTypes(types);
    AddShopTeamsAndViewTypes(types);
    AddLevelEndAndServiceTypes(types);
    // The live events' runs, unless the game's order puts a feature's among the game's own types.
    for (const std::string_view phase : LiveEventPhases)
        types.push_back(OrderEntry::Phase(phase));
    AddAudioAdsAndOfferTypes(types);
    PlaceTypesAmongTheOthers(types);
    return types;
}

TypeList GameComposition::GetTypesToResolveForFullGame(BootPlugins& bootPlugins) {
    std::vector<std::string> missingPhases;
    TypeList types = GameCompositionParts::JoinModuleRuns(GameCompositionParts::GameOwnTypeOrder(),
                                                          GameModules(), missingPhases);
    for (const std::string& phase : missingPhases)
        Engine::Debug::LogError("A module's types name the phase " + phase +
                                ", which the full game's list does not keep; they are composed last");
    bootPlugins.AddTypesForBoot(types);
    return types;
}

} // namespace Code::BootStrapping
