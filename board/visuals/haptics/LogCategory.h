/*
 * Gives the haptics code one shared log category, created on first use and named "VisualHaptics"
 * in its constructor.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::VisualHaptics {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("VisualHaptics") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::VisualHaptics
