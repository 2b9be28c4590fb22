/*
 * Binds the short JSON keys of a booster rule to its fields; a key must match the configuration
 * data exactly.
 */
#include "economy/boosters/BoosterRules.h"

namespace KorvaneModules::Boosters {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BoosterRules>& r) {
    r.Name("KorvaneModules.Boosters.BoosterRules")
        .Field("id", &BoosterRules::Item)
        .Field("ual", &BoosterRules::UnlocksAtLevel)
        .Field("pp", &BoosterRules::PurchasePrice)
        .Field("pa", &BoosterRules::PurchaseAmount);
}

} // namespace KorvaneModules::Boosters
