/*
 * Gives the code around the home screen one shared log category, "MainFlow", built on the first
 * call to Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::MainFlow::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("MainFlow") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::MainFlow::Logging
