/*
 * Gives the play code one shared log category, built on the first call to Instance and reused
 * after that.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class BoardPlayLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    BoardPlayLogCategory() : NamedLogCategory("BoardPlay") {}
    static const BoardPlayLogCategory& Instance() {
        static const BoardPlayLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
