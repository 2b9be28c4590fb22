/*
 * Provides one shared log category named "LevelData", built at the first call of Instance() and
 * handed out by reference afterwards.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class LevelDataLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LevelDataLogCategory() : NamedLogCategory("LevelData") {}
    static const LevelDataLogCategory& Instance() {
        static const LevelDataLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
