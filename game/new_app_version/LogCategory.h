/*
 * Gives the update prompt's code one shared log category, built on the first call to Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::NewAppVersion::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("NewAppVersion") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::NewAppVersion::Logging
