/*
 * Gives the consequences assets code one shared log category, built on the first Instance() call
 * and reused after that.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::Consequences {

class LogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("ConsequencesAssets") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::Consequences
