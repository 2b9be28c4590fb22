/*
 * Gives the module's log messages one shared category named "Proximity", made on the first call to
 * Instance and kept until the program ends.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::BoardProximityToCompletion::Logging {

class ProximityLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    ProximityLogCategory() : NamedLogCategory("Proximity") {}
    static const ProximityLogCategory& Instance() {
        static const ProximityLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::BoardProximityToCompletion::Logging
