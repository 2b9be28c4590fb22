#pragma once

#include "app/composition/GameComposition.h"

// GameComposition in parts, one translation unit each, so that a change to one feature's headers
// recompiles that feature's part alone. GameComposition runs the bindings' parts and joins the
// type lists' parts in this order, which is the order of their effect.
namespace Code::BootStrapping::GameCompositionParts {

void ConfigureBootDI(
    KorvaneModules::DI::IDIConfiguration& diConfiguration,
    const KorvaneModules::KorvaneCloud::GameWebServiceRequest::QumoCoreSetupData& cloudSetup);
void ConfigureFeaturesDI(KorvaneModules::DI::IDIConfiguration& diConfiguration);
void ConfigureLevelsDI(KorvaneModules::DI::IDIConfiguration& diConfiguration);
void ConfigureOffersTeamsAndStoryDI(KorvaneModules::DI::IDIConfiguration& diConfiguration);
void AddAccountAndPlatformTypes(TypeList& types);
void AddStreakAndConsequenceTypes(TypeList& types);
void AddShopTeamsAndViewTypes(TypeList& types);
void AddLevelEndAndServiceTypes(TypeList& types);
void AddLiveEventTypes(TypeList& types);
void AddAudioAdsAndOfferTypes(TypeList& types);
void PlaceTypesAmongTheOthers(TypeList& types);
} // namespace Code::BootStrapping::GameCompositionParts
