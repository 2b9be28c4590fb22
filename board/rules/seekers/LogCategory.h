/*
 * Gives seeker code one shared log category, created on first use and kept until the program
 * exits.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class SeekersLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    SeekersLogCategory() : NamedLogCategory("Seekers") {}
    static const SeekersLogCategory& Instance() {
        static const SeekersLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
