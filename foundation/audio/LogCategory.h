/*
 * Gives the audio code one shared, named log category, built on the first call to Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::AudioCore::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("AudioCore") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::AudioCore::Logging
