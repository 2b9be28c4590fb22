/*
 * Gives the settings code one shared log category labelled "Settings", built on the first
 * Instance() call and reused afterwards.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Code::Settings::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Settings") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Code::Settings::Logging
