/*
 * Provides the boot flow's single shared log category, built on the first Instance call; the
 * language makes that initialisation thread-safe.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BootFlow::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("BootFlow") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace BootFlow::Logging
