#include "app/composition/GameComposition.h"

#include "app/composition/BootMainFlow.h"
#include "app/composition/GameCompositionParts.h"
#include "base/build/DevelopmentBuild.h"
#include "devtools/cheats/CheatLevelCompletionCheckerFactory.h"

namespace Code::BootStrapping {

using namespace KorvaneModules;

void GameComposition::ConfigureDI(DI::IDIConfiguration& diConfiguration, BootPlugins& bootPlugins,
                                  const KorvaneCloud::GameWebServiceRequest::QumoCoreSetupData& cloudSetup) {
    GameCompositionParts::ConfigureBootDI(diConfiguration, cloudSetup);
    GameCompositionParts::ConfigureFeaturesDI(diConfiguration);
    GameCompositionParts::ConfigureLevelsDI(diConfiguration);
    GameCompositionParts::ConfigureOffersTeamsAndStoryDI(diConfiguration);
    ConfigureRewardInjectionDI(diConfiguration);
    BootMainFlow::ConfigureDI(diConfiguration);
    bootPlugins.ConfigureDI(diConfiguration);
    // After the game core's null requester, which a release build keeps.
    if (Brisevale::Build::IsDevelopmentBuild()) BoardEngine::ConfigureLevelCheatsDI(diConfiguration);
}

TypeList GameComposition::GetTypesToResolveForFullGame(BootPlugins& bootPlugins) {
    TypeList types;
    GameCompositionParts::AddAccountAndPlatformTypes(types);
    GameCompositionParts::AddStreakAndConsequenceTypes(types);
    GameCompositionParts::AddShopTeamsAndViewTypes(types);
    GameCompositionParts::AddLevelEndAndServiceTypes(types);
    GameCompositionParts::AddLiveEventTypes(types);
    GameCompositionParts::AddAudioAdsAndOfferTypes(types);
    GameCompositionParts::PlaceTypesAmongTheOthers(types);
    bootPlugins.AddTypesForBoot(types);
    return types;
}

} // namespace Code::BootStrapping
