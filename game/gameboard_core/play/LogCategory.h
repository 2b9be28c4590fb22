/*
 * Defines a log category named GameboardPlay; its one shared instance is built on the first call
 * to Instance, thread-safely.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace BrisevaleGameboardGameCore {

class LogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("GameboardPlay") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace BrisevaleGameboardGameCore
