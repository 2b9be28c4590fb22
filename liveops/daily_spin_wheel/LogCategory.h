/*
 * Gives the feature's log lines one shared category, built on the first Instance call and reused
 * after that.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::DailySpinWheel {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("DailySpinWheel") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::DailySpinWheel
