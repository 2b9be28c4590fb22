/*
 * Provides one shared log category named Difficulty, built once on the first call to Instance,
 * even if threads race.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class DifficultyLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    DifficultyLogCategory() : NamedLogCategory("Difficulty") {}
    static const DifficultyLogCategory& Instance() {
        static const DifficultyLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
