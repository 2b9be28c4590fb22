/*
 * Gives the bots code one shared log category, built on the first call of Instance and reused by
 * later calls.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::TournamentBots {

class TournamentBotsLogCategory : public KorvaneLogging::NamedLogCategory {
public:
    TournamentBotsLogCategory() : NamedLogCategory("TournamentBots") {}
    static const TournamentBotsLogCategory& Instance() {
        static const TournamentBotsLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::TournamentBots
