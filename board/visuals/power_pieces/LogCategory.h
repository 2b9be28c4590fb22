/*
 * Supplies the logging category for the power piece views, one shared instance that carries the
 * name "PowerPieceViews".
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::PowerPieceViews {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("PowerPieceViews") {}
    // Built on the first call and shared by later ones; C++ makes that first construction
    // thread-safe.
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::PowerPieceViews
