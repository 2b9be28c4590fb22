/*
 * Provides one shared log category named "KorvanePrefs", built on the first Instance call and kept
 * for the rest of the run.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::KorvanePrefs::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("KorvanePrefs") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::KorvanePrefs::Logging
