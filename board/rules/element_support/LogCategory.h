/*
 * Gives the element code one shared log category, created on the first call to Instance and reused
 * by later calls.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class BoardElementsLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    BoardElementsLogCategory() : NamedLogCategory("BoardElements") {}
    static const BoardElementsLogCategory& Instance() {
        static const BoardElementsLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
