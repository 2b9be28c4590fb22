/*
 * Supplies the log category named "MainMap" through one shared instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::MainMap::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("MainMap") {}
    static const LogCategory& Instance() {
        // Built on the first call; C++ makes this initialisation thread-safe.
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::MainMap::Logging
