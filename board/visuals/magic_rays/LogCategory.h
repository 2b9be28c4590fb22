/*
 * Gives log messages one shared category named MagicRays, built on the first call of Instance and
 * reused after that.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::MagicRayLogging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("MagicRays") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::MagicRayLogging
