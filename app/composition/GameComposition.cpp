#include "app/composition/GameComposition.h"

#include "app/composition/BootMainFlow.h"
#include "app/composition/GameCompositionParts.h"
#include "app/composition/GameModules.h"
#include "base/build/DevelopmentBuild.h"
#include "devtools/cheats/CheatLevelCompletionCheckerFactory.h"
#include "platform/engine/core/Debug.h"

namespace Code::BootStrapping {

using namespace KorvaneModules;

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
    // The live events' runs, where a new feature's run goes unless the game's order puts it
    // among the game's own types.
    types.push_back(OrderEntry::Slot("LiveEvents"));
    AddAudioAdsAndOfferTypes(types);
    PlaceTypesAmongTheOthers(types);
    return types;
}

TypeList GameComposition::GetTypesToResolveForFullGame(BootPlugins& bootPlugins) {
    std::vector<std::string> missingSlots;
    TypeList types = GameCompositionParts::JoinModuleRuns(GameCompositionParts::GameOwnTypeOrder(),
                                                          GameModules(), missingSlots);
    for (const std::string& slot : missingSlots)
        Engine::Debug::LogError("A module's types name the slot " + slot +
                                ", which the full game's list does not keep; they are composed last");
    bootPlugins.AddTypesForBoot(types);
    return types;
}

} // namespace Code::BootStrapping
