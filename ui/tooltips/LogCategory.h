/*
 * Gives the tooltip code one shared log category, created on first use and reused by later calls.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::Tooltips {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Tooltips") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::Tooltips
