/*
 * Gives the store launcher's log messages their category name, through one shared instance that is
 * built at first use.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::AppStoreLauncher::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("AppStoreLauncher") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::AppStoreLauncher::Logging
