/*
 * Provides the log category of the placement code as one shared instance, built on the first call
 * of Instance().
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::Placements {

class PlacementsLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    PlacementsLogCategory() : NamedLogCategory("Placements") {}
    static const PlacementsLogCategory& Instance() {
        static const PlacementsLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::Placements
