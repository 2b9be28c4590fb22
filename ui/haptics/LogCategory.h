/*
 * Gives the haptics code one shared log category, constructed on the first Instance() call and
 * reused afterwards.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Code::Haptics::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Haptic") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Code::Haptics::Logging
