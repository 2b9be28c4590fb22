/*
 * Supplies the one shared "Story" log category, built on first use, which story code passes to Log
 * calls.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::Story::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Story") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::Story::Logging
