/*
 * Gives the board effects one shared log category, built on first use, for reporting templates
 * with unset particle fields.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::EffectsLogging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("BoardEffects") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::EffectsLogging
