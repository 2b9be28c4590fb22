/*
 * Supplies one shared log category, built on the first call to Instance and returned again by
 * later calls.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::Consequences {

class LogCategory final : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Consequences") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::Consequences
