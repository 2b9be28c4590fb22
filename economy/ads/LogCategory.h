/*
 * Supplies the log category "Ads" through one shared instance, built thread-safely on the first
 * call to Instance().
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::Ads {

class LogCategory final : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Ads") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::Ads
