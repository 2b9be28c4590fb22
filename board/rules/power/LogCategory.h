/*
 * Supplies a log category labelled "PowerPieces"; Instance() builds the shared object on first
 * call, which C++ makes thread-safe for function-local statics.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class PowerPiecesLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    PowerPiecesLogCategory() : NamedLogCategory("PowerPieces") {}
    static const PowerPiecesLogCategory& Instance() {
        static const PowerPiecesLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
