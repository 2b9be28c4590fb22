/*
 * Supplies the shared log category named UrlCaching, which is built on first use and then lives
 * until the process ends.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::UrlCaching {

class UrlCachingLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    UrlCachingLogCategory() : NamedLogCategory("UrlCaching") {}
    static const UrlCachingLogCategory& Instance() {
        static const UrlCachingLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::UrlCaching
