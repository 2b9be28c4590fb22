/*
 * Supplies a log category named "RewardedVideoAds", shared through a function-local static that is
 * built on the first call to Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::RewardedVideoAdsViews {

class RewardedVideoAdsLogCategory final : public KorvaneLogging::NamedLogCategory {
public:
    RewardedVideoAdsLogCategory() : NamedLogCategory("RewardedVideoAds") {}
    static const RewardedVideoAdsLogCategory& Instance() {
        static const RewardedVideoAdsLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::RewardedVideoAdsViews
