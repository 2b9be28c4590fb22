/*
 * Gives level rush logging one shared category named "LevelRush", built on the first call to
 * Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::LevelRush {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("LevelRush") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::LevelRush
