/*
 * Gives the audio code one shared log category named "Audio", created on the first call to
 * Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::Audio::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Audio") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::Audio::Logging
