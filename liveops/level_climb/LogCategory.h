/*
 * Gives the level climb's log lines one shared, named category, created on the first call to
 * Instance and reused afterwards.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::LevelClimb {

class LevelClimbLogCategory : public KorvaneLogging::NamedLogCategory {
public:
    LevelClimbLogCategory() : NamedLogCategory("LevelClimb") {}
    static const LevelClimbLogCategory& Instance() {
        static const LevelClimbLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::LevelClimb
