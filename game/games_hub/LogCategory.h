/*
 * Gives the games hub one shared log category, created on first use and tagged "GamesHub".
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::GamesHub::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("GamesHub") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::GamesHub::Logging
