/*
 * Gives the visual override code its named log category, as one shared instance that is built on
 * the first call to Instance().
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class VisualPieceOverridingLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    VisualPieceOverridingLogCategory() : NamedLogCategory("VisualPieceOverriding") {}
    static const VisualPieceOverridingLogCategory& Instance() {
        static const VisualPieceOverridingLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
