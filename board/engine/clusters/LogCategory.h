/*
 * Gives logging code one shared category named "Clusters", built on the first call of Instance and
 * reused by later calls.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class ClustersLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    ClustersLogCategory() : NamedLogCategory("Clusters") {}
    static const ClustersLogCategory& Instance() {
        static const ClustersLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
