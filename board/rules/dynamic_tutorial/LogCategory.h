/*
 * Supplies the log category that the tutorial scenario reader passes to its parser; the
 * function-local static is built on first use.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class DynamicTutorialGlueLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    DynamicTutorialGlueLogCategory() : NamedLogCategory("DynamicTutorial") {}
    static const DynamicTutorialGlueLogCategory& Instance() {
        static const DynamicTutorialGlueLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
