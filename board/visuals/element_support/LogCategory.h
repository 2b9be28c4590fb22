/*
 * Gives the element views one shared log category, built on the first call to Instance and reused
 * after that.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::ElementViews {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("ElementViews") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::ElementViews
