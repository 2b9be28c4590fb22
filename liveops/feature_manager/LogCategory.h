/*
 * Gives the feature manager's log messages one shared category, created on the first call of
 * Instance and reused from then on.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::FeatureManager {

class FeatureManagerLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    FeatureManagerLogCategory() : NamedLogCategory("FeatureManager") {}
    static const FeatureManagerLogCategory& Instance() {
        static const FeatureManagerLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::FeatureManager
