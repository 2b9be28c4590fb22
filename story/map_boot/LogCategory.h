/*
 * Gives the map boot code one shared log category named "MapClient", built on the first call of
 * Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::MapBoot {

class MapClientLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    MapClientLogCategory() : NamedLogCategory("MapClient") {}
    static const MapClientLogCategory& Instance() {
        static const MapClientLogCategory instance;
        return instance;
    }
};

} // namespace Client::MapBoot
