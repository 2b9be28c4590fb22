/*
 * Names the log category "Fibers" and shares one instance of it, built on the first call of
 * Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Fibers::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Fibers") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Fibers::Logging
