/*
 * Gives spawning code one shared log category named "Spawning", built on the first call to
 * Instance() and reused after that.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class SpawningLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    SpawningLogCategory() : NamedLogCategory("Spawning") {}
    static const SpawningLogCategory& Instance() {
        static const SpawningLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
