/*
 * Gives the season pass code one shared log category, named SeasonPass2 and created on the first
 * call to Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::SeasonPass2 {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("SeasonPass2") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::SeasonPass2
