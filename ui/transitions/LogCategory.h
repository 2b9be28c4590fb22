/*
 * Supplies the log category named "Transitions" through one shared instance, created on the first
 * call to Instance and reused after that.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::Transitions::Logging {

class LogCategory : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Transitions") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::Transitions::Logging
