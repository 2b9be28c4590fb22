/*
 * Gives the profile code one shared log category named "ProfileSynchronization", built on the
 * first call to Instance and reused afterwards.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::ProfileSynchronization::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("ProfileSynchronization") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::ProfileSynchronization::Logging
