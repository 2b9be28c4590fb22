/*
 * Names the "MenuAudio" log category and shares one instance of it, built on the first call of
 * Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::MenuAudio::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("MenuAudio") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::MenuAudio::Logging
