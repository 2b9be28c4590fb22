/*
 * Provides the log category under which the map visuals report, as one shared instance created on
 * first use.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::MapElementsVisuals::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("MapElementsVisuals") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::MapElementsVisuals::Logging
