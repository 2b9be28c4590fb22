/*
 * Supplies one shared log category named "ManualAssetBundles", built on the first call to Instance
 * and handed out by const reference after that.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::AssetDelivery {

class ManualAssetBundlesLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    ManualAssetBundlesLogCategory() : NamedLogCategory("ManualAssetBundles") {}
    static const ManualAssetBundlesLogCategory& Instance() {
        static const ManualAssetBundlesLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::AssetDelivery
