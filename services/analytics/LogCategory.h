/*
 * Gives the analytics code one shared log category named Analytics, built on the first call to
 * Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::Analytics::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Analytics") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::Analytics::Logging
