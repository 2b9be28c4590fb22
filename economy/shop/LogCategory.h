/*
 * Gives the shop's log lines one shared category named "Purchasing", built on the first call to
 * Instance and reused afterwards.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::Purchasing::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Purchasing") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::Purchasing::Logging
