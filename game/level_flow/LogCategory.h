/*
 * Gives the level flow code one shared log category named "LevelFlow", created on the first call
 * of Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::LevelFlow {

class LogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("LevelFlow") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::LevelFlow
