/*
 * Names the log category that goal visuals write under and shares one instance of it, built on
 * first use.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::GoalVisualsLogging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("GoalVisuals") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::GoalVisualsLogging
