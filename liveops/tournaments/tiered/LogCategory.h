/*
 * Supplies one shared log category named "TieredTournament", created on the first call to Instance
 * and reused by later callers until the program ends.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::TieredTournament {

class TieredTournamentLogCategory : public KorvaneLogging::NamedLogCategory {
public:
    TieredTournamentLogCategory() : NamedLogCategory("TieredTournament") {}
    static const TieredTournamentLogCategory& Instance() {
        static const TieredTournamentLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::TieredTournament
