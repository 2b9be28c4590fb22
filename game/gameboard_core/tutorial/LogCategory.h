/*
 * Gives the tutorial code one shared log category, made on the first call of Instance and handed
 * out by reference.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BrisevaleGameboardGameCore::TutorialLogging {

class LogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("GameboardTutorial") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace BrisevaleGameboardGameCore::TutorialLogging
