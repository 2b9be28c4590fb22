/*
 * Gives the invalid-tap reactions one shared log category, "InvalidTap", built at the first call
 * to Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::InvalidTapLogging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("InvalidTap") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::InvalidTapLogging
