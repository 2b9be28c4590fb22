/*
 * Gives the skeleton animation code one shared log category, built on first use and handed out by
 * reference.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::Spine2D::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Spine2D") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::Spine2D::Logging
