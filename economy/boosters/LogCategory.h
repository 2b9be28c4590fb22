/*
 * Supplies the "Boosters" log category as one shared instance, built on the first call to Instance
 * and reused afterwards.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::Boosters::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Boosters") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::Boosters::Logging
