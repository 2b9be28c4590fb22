/*
 * Names the log category of the level-won flow and hands it out as one shared instance, built on
 * first use.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::LevelWonFlow {

class LogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("LevelWonFlow") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::LevelWonFlow
