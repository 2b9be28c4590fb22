/*
 * Gives decoration map code a log category named "DecorationMap", with one shared instance built
 * on first use.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::Map::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("DecorationMap") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::Map::Logging
