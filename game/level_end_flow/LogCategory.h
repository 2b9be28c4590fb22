/*
 * Gives level-end code one shared log category, named LevelEndFlow, constructed on the first call
 * to Instance().
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::LevelEndFlow {

class LogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("LevelEndFlow") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::LevelEndFlow
