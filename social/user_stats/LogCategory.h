/*
 * Gives the user stats code one shared log category, "UserStats", created on the first call of
 * Instance().
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::UserStats::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("UserStats") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::UserStats::Logging
