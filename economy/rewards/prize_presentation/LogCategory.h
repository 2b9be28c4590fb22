/*
 * Gives prize presentation its named log category, with one shared instance that is built on the
 * first call to Instance().
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::Prize3DModelPresentation::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Prize3DModelPresentation") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::Prize3DModelPresentation::Logging
