/*
 * Gives the purchase runners one shared log category, built on the first call to Instance and
 * returned by reference from then on.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::Purchasing::RunnersLogging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("PurchaseRunners") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::Purchasing::RunnersLogging
