/*
 * Supplies the single shared log category, named "TimeTracking", under which the timer code writes
 * its messages.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::TimeTracking::Logging {

class LogCategory : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("TimeTracking") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::TimeTracking::Logging
