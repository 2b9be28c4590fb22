/*
 * Supplies the log category named "HapticFeedback" as one shared object, built on the first call
 * of Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::HapticFeedback::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("HapticFeedback") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::HapticFeedback::Logging
