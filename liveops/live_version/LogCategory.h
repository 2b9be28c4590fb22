/*
 * Defines the "LiveVersion" log category with one shared instance, created on the first call to
 * Instance and reused after that.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::LiveVersionManager::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("LiveVersion") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::LiveVersionManager::Logging
