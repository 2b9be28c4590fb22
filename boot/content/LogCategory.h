/*
 * Supplies the shared log category, tagged SystemContentLoader, that the loader passes along with
 * its messages; it is built on the first call to Instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::SystemContentLoader::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("SystemContentLoader") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::SystemContentLoader::Logging
