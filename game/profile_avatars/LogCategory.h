/*
 * Supplies the shared log category of the avatar code, created on the first Instance call and
 * reused by later ones.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::ProfileAvatars::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("ProfileAvatars") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::ProfileAvatars::Logging
