/*
 * Names the logging category for this module's messages and hands out one shared instance, built
 * on first use and kept until program exit.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::ViewAssetBundles {

class ViewAssetBundlesLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    ViewAssetBundlesLogCategory() : NamedLogCategory("ViewAssetBundles") {}
    static const ViewAssetBundlesLogCategory& Instance() {
        static const ViewAssetBundlesLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::ViewAssetBundles
