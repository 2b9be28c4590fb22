/*
 * Gives the tournament cloud code one shared log category, "TournamentCloud", which is created on
 * the first call of Instance and reused afterwards.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::TournamentCloud {

class TournamentCloudLogCategory : public KorvaneLogging::NamedLogCategory {
public:
    TournamentCloudLogCategory() : NamedLogCategory("TournamentCloud") {}
    static const TournamentCloudLogCategory& Instance() {
        static const TournamentCloudLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::TournamentCloud
