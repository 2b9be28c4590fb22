/*
 * Gives the spreadable blocker code one shared log category, made on the first call of Instance
 * and kept until the program ends.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class SpreadableBlockersLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    SpreadableBlockersLogCategory() : NamedLogCategory("SpreadableBlockers") {}
    static const SpreadableBlockersLogCategory& Instance() {
        static const SpreadableBlockersLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
