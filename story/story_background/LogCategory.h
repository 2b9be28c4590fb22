/*
 * Provides one shared log category named "StoryBackground", created on the first call to Instance
 * and reused by later calls.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::StoryBackground::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("StoryBackground") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::StoryBackground::Logging
