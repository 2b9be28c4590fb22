/*
 * Supplies the log category named "GameBoard" as one shared instance, built on first use even when
 * several threads ask together.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class GameBoardLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    GameBoardLogCategory() : NamedLogCategory("GameBoard") {}
    static const GameBoardLogCategory& Instance() {
        static const GameBoardLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
