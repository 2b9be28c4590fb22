/*
 * Provides one shared log category, created on first use, under which this module's messages are
 * logged.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::Localization {

class LogCategory : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Localization") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::Localization
