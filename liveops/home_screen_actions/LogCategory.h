/*
 * Provides one shared log category for the home screen actions, created on first use and handed
 * out by const reference.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::HomeScreenActions::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("HomeScreenActions") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::HomeScreenActions::Logging
