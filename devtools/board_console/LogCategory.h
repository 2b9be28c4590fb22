/*
 * Gives the board console commands one shared log category, which is built on first use and handed
 * out by reference.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class BoardConsoleLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    BoardConsoleLogCategory() : NamedLogCategory("BoardConsole") {}
    static const BoardConsoleLogCategory& Instance() {
        static const BoardConsoleLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
