/*
 * Provides a shared log category under which recorder messages are logged.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class LevelRecorderLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LevelRecorderLogCategory() : NamedLogCategory("LevelRecorder") {}
    static const LevelRecorderLogCategory& Instance() {
        // Built on first use and shared from then on.
        static const LevelRecorderLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
