/*
 * Gives reward injection one shared log category, built with its fixed name on the first call to
 * Instance and returned by reference afterwards.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::RewardInjection::Logs {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    static constexpr const char* CategoryName = "RewardInjection";
    LogCategory() : NamedLogCategory(CategoryName) {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::RewardInjection::Logs
