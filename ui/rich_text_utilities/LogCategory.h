/*
 * Supplies one shared log category, built on the first call of Instance and handed out by const
 * reference from then on.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::RichTextUtilities::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("RichTextUtilities") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::RichTextUtilities::Logging
