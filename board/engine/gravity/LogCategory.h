/*
 * Gives the gravity code a shared log category named Gravity, created on the first call of
 * Instance and then reused.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class GravityLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    GravityLogCategory() : NamedLogCategory("Gravity") {}
    static const GravityLogCategory& Instance() {
        static const GravityLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
