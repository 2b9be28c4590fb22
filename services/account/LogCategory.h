/*
 * Names the "Account" log category and offers one shared instance of it, created on the first
 * Instance() call.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::Account::Logging {

class LogCategory : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Account") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::Account::Logging
