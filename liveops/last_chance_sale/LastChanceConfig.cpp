/*
 * Maps the two settings of the last-chance window to the JSON field names they are read and
 * written under.
 */
#include "liveops/last_chance_sale/LastChanceConfig.h"

namespace KorvaneModules::LastChanceSale {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LastChanceConfig>& r) {
    r.Name("KorvaneModules.LastChanceSale.LastChanceConfig")
        .Field("LastChanceAvailable", &LastChanceConfig::LastChanceAvailable)
        .Field("LastChanceDuration", &LastChanceConfig::LastChanceDuration);
}

} // namespace KorvaneModules::LastChanceSale
