#pragma once

#include "app/composition/GameComposition.h"
#include "services/feature_modules/FeatureModule.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

// GameComposition in parts, one translation unit each, so that a change to one feature's headers
// recompiles that feature's part alone. GameComposition runs the bindings' parts and joins the
// type lists' parts in this order, which is the order of their effect.
namespace Code::BootStrapping::GameCompositionParts {

// One place of the full game's list as the game's own parts lay it out: one of the game's own
// types, or a named phase where the module's run of that name stands
// (FeatureModules::ComposedTypes::Phase). The game's parts name no module's composer: a module's
// composers come from its own runs, so a phase stands wherever the game's order puts them, and
// the list names each phase once.
struct OrderEntry {
    OrderEntry(const std::type_info& type) : Type(type) {}
    OrderEntry(std::type_index type) : Type(type) {}
    static OrderEntry Phase(std::string_view name) {
        OrderEntry phase(typeid(OrderEntry));
        phase.PhaseName = name;
        return phase;
    }
    // By its mark, not its name: a phase named "" is still no type.
    bool IsPhase() const { return Type == std::type_index(typeid(OrderEntry)); }
    bool operator==(const OrderEntry&) const = default;

    std::type_index Type;
    std::string_view PhaseName;
};
using OwnTypeOrder = std::vector<OrderEntry>;

void ConfigureBootDI(
    KorvaneModules::DI::IDIConfiguration& diConfiguration,
    const KorvaneModules::KorvaneCloud::GameWebServiceRequest::QumoCoreSetupData& cloudSetup);
void ConfigureFeaturesDI(KorvaneModules::DI::IDIConfiguration& diConfiguration);
void ConfigureLevelsDI(KorvaneModules::DI::IDIConfiguration& diConfiguration);
void ConfigureOffersTeamsAndStoryDI(KorvaneModules::DI::IDIConfiguration& diConfiguration);
void AddAccountAndPlatformTypes(OwnTypeOrder& types);
void AddStreakAndConsequenceTypes(OwnTypeOrder& types);
void AddShopTeamsAndViewTypes(OwnTypeOrder& types);
void AddLevelEndAndServiceTypes(OwnTypeOrder& types);
void AddAudioAdsAndOfferTypes(OwnTypeOrder& types);
void PlaceTypesAmongTheOthers(OwnTypeOrder& types);

// The game's own part of the full game's list, with its phases, before the modules' runs fill them.
OwnTypeOrder GameOwnTypeOrder();

// A run's types: its own list, or, where it lists none, its module's package and group types.
std::vector<std::type_index> RunTypes(const KorvaneModules::FeatureModules::FeatureModule& module,
                                      const KorvaneModules::FeatureModules::ComposedTypes& run);

// The full game's list: `order` with each phase replaced by the run of `modules` that names it
// (two that name one stand in the modules' order; GameModulesTest refuses it). A run whose phase
// `order` does not hold is put at the end, so that it is still composed, and its phase's name is
// added to `missingPhases`.
TypeList JoinModuleRuns(const OwnTypeOrder& order,
                        const std::vector<const KorvaneModules::FeatureModules::FeatureModule*>& modules,
                        std::vector<std::string>& missingPhases);

} // namespace Code::BootStrapping::GameCompositionParts
