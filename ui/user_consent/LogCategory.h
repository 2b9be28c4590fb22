/*
 * Supplies the log category named "UserConsent" through one shared instance, created on first use
 * and kept from then on.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::UserConsent {

class LogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("UserConsent") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::UserConsent
