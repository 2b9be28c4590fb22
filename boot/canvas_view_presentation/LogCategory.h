/*
 * Provides the logging category named CanvasViewPresentation as one shared instance, built on the
 * first call to Instance and reused afterwards.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::CanvasViewPresentation::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("CanvasViewPresentation") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::CanvasViewPresentation::Logging
