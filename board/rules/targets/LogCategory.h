/*
 * Supplies the log category named "Targets" through one shared instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class TargetsLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    TargetsLogCategory() : NamedLogCategory("Targets") {}
    static const TargetsLogCategory& Instance() {
        // Built on the first call, which C++ makes thread-safe.
        static const TargetsLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
