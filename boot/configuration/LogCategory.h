/*
 * Supplies the configuration code's log category as one shared object, built on the first call to
 * Instance and kept afterwards.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::Configuration::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Configuration") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::Configuration::Logging
