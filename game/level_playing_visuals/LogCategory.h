/*
 * Supplies one shared log category named "LevelPlayingVisuals", built on the first Instance()
 * call, which C++ makes thread-safe.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::LevelPlayingVisuals::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("LevelPlayingVisuals") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::LevelPlayingVisuals::Logging
