/*
 * Gives tournament code one shared log category named "TournamentCommon", created once on the
 * first Instance() call, even when several threads race to it.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::TournamentCommon {

class TournamentCommonLogCategory : public KorvaneLogging::NamedLogCategory {
public:
    TournamentCommonLogCategory() : NamedLogCategory("TournamentCommon") {}
    static const TournamentCommonLogCategory& Instance() {
        static const TournamentCommonLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::TournamentCommon
