/*
 * Gives the daily rewards code one shared log category named "DailyRewards", created on the first
 * call and kept until exit.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::DailyRewards {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("DailyRewards") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::DailyRewards
