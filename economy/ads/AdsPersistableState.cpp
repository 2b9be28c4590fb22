#include "economy/ads/AdsPersistableState.h"

namespace KorvaneModules::Ads {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdsPersistableState>& r) {
    r.Name("KorvaneModules.Ads.AdsPersistableState").Field("pit", &AdsPersistableState::PersistedInstallTime);
}

} // namespace KorvaneModules::Ads
