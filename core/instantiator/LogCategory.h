/*
 * Supplies one shared log category named "Instantiator", built on the first Instance call, which
 * C++ makes thread-safe.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::Instantiation {

class LogCategory : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Instantiator") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::Instantiation
