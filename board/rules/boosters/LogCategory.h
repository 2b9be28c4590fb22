/*
 * Gives booster code one shared log category, named "Boosters", which is built on the first call
 * to Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class BoostersLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    BoostersLogCategory() : NamedLogCategory("Boosters") {}
    static const BoostersLogCategory& Instance() {
        static const BoostersLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
