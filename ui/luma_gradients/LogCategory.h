/*
 * Provides one shared, named log category: the first call to Instance builds it, and later calls
 * return that same object.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::KorvaneUI::Logging {

class LumaGradientsLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LumaGradientsLogCategory() : NamedLogCategory("LumaGradients") {}
    static const LumaGradientsLogCategory& Instance() {
        static const LumaGradientsLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::KorvaneUI::Logging
