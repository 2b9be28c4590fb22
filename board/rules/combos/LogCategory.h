#pragma once

#include "base/logging/ILogCategory.h"

namespace BoardEngine::Logging {

class CombosLogCategory final : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    CombosLogCategory() : NamedLogCategory("Combos") {}
    static const CombosLogCategory& Instance() {
        static const CombosLogCategory instance;
        return instance;
    }
};

} // namespace BoardEngine::Logging
