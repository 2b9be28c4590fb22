/*
 * Supplies the log category named UnlockableAreas as one shared instance, built on first use and
 * kept for the rest of the run.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class UnlockableAreasLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    UnlockableAreasLogCategory() : NamedLogCategory("UnlockableAreas") {}
    static const UnlockableAreasLogCategory& Instance() {
        static const UnlockableAreasLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
