/*
 * Gives piece code one shared log category, built on the first call of Instance() and kept until
 * exit.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class PiecesLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    PiecesLogCategory() : NamedLogCategory("Pieces") {}
    static const PiecesLogCategory& Instance() {
        static const PiecesLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
