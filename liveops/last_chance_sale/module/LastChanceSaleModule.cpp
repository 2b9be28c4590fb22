/*
 * Describes the last-chance sale feature to the module system: its package, the function that
 * registers its types, its composer type and the phase name its types go under.
 */
#include "liveops/last_chance_sale/module/LastChanceSaleModule.h"

#include "liveops/last_chance_sale/LastChance.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& LastChanceSaleModule() {
    static const FeatureModule module{
        .Folder = "liveops/last_chance_sale",
        .DIPackages = {{"com.zarozudidado.lastchancesale",
                        &LastChanceSale::RegisterLastChanceSaleTypes,
                        {typeid(LastChanceSale::LastChanceSaleSystemComposer)}}},
        .Types = {{.Phase = "LastChanceSale"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
