/*
 * Names the log category for the dynamic tutorial views and hands out one shared instance of it,
 * built on first use.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::DynamicTutorialViews {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("DynamicTutorialViews") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::DynamicTutorialViews
