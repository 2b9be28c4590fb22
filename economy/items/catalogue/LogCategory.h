/*
 * Gives the catalogue code one shared log category, named "InventoryCatalogue" and created on the
 * first call of Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::InventoryItems::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("InventoryCatalogue") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::InventoryItems::Logging
