/*
 * Gives this module's log calls one shared named category, built at the first call of Instance and
 * then reused.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::InventoryItems::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("InventoryItems") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::InventoryItems::Logging
