/*
 * Names the log category of the main flow's tabs and hands it out as one shared instance, built on
 * first use.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace MainFlowTabs::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("MainFlowTabs") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace MainFlowTabs::Logging
