/*
 * Names the "WinStreak" log category and hands out one shared instance, built on the first
 * Instance() call.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::WinStreak {

class LogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("WinStreak") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::WinStreak
