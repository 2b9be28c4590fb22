/*
 * Supplies a shared log category named "Rewards", built on the first call to Instance and reused
 * by later calls.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::Rewards::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Rewards") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::Rewards::Logging
