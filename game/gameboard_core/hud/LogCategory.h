/*
 * Gives the HUD code a shared log category named "GameboardHud", built on the first call to
 * Instance and reused after that.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BrisevaleGameboardGameCore::HudLogging {

class LogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("GameboardHud") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace BrisevaleGameboardGameCore::HudLogging
