/*
 * Gives the board's asset loading one named log category, built on the first call of Instance and
 * shared from then on.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class BoardAssetsLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    BoardAssetsLogCategory() : NamedLogCategory("BoardAssets") {}
    static const BoardAssetsLogCategory& Instance() {
        static const BoardAssetsLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
