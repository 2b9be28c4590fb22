/*
 * Gives level session code one shared log category, built on the first call of Instance and
 * returned by each later call.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::LevelSessionClient::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("LevelSessionClient") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::LevelSessionClient::Logging
