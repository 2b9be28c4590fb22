/*
 * Gives visual board logging one shared category, named "VisualBoard" and built on the first call
 * to Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::VisualBoardLogging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("VisualBoard") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::VisualBoardLogging
