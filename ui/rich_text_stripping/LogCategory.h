/*
 * Gives the logging of this namespace one shared category object, built on the first call to
 * Instance and reused after that.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::RichTextStripping::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("RichTextStripping") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::RichTextStripping::Logging
