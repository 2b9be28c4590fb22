#pragma once

#include "app/composition/GameComposition.h"
#include "liveops/feature_modules/FeatureModule.h"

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
// types, or a named slot where the modules' runs that name it stand
// (FeatureModules::ComposedTypes::Slot). The game's parts name no module's composer: a module's
// composers come from its own runs, so a slot stands wherever the game's order puts them.
struct OrderEntry {
    OrderEntry(const std::type_info& type) : Type(type) {}
    OrderEntry(std::type_index type) : Type(type) {}
    static OrderEntry Slot(std::string_view name) {
        OrderEntry slot(typeid(OrderEntry));
        slot.SlotName = name;
        return slot;
    }
    // By its mark, not its name: a slot named "" is still no type.
    bool IsSlot() const { return Type == std::type_index(typeid(OrderEntry)); }
    bool operator==(const OrderEntry&) const = default;

    std::type_index Type;
    std::string_view SlotName;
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

// The game's own part of the full game's list, with its slots, before the modules' runs fill them.
OwnTypeOrder GameOwnTypeOrder();

// The full game's list: `order` with each slot replaced by the runs of `modules` that name it, by
// position. A run whose slot `order` does not hold is put at the end, so that it is still
// composed, and its slot's name is added to `missingSlots`.
TypeList JoinModuleRuns(const OwnTypeOrder& order,
                        const std::vector<const KorvaneModules::FeatureModules::FeatureModule*>& modules,
                        std::vector<std::string>& missingSlots);

} // namespace Code::BootStrapping::GameCompositionParts
