/*
 * Gives the level analytics code one shared log category, created on the first call to Instance
 * and reused afterwards.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::LevelAnalytics::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("LevelAnalytics") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::LevelAnalytics::Logging
