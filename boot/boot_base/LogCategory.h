#pragma once

#include "base/logging/ILogCategory.h"

namespace Korvane::Logging {

class FoundationLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    FoundationLogCategory() : NamedLogCategory("Foundation") {}
    static const FoundationLogCategory& Instance() {
        static const FoundationLogCategory instance;
        return instance;
    }
};

} // namespace Korvane::Logging
