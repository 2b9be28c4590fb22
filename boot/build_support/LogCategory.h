/*
 * Supplies the shared log category for build support messages, created on the first call to
 * Instance() and kept until the program exits.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::BuildSupport {

class BuildSupportLogCategory final : public KorvaneLogging::NamedLogCategory {
public:
    BuildSupportLogCategory() : NamedLogCategory("BuildSupport") {}
    static const BuildSupportLogCategory& Instance() {
        static const BuildSupportLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::BuildSupport
