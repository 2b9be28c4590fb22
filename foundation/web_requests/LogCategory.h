/*
 * Supplies the log category under which the request runner writes its messages.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::KorvaneLogger {
struct Category {
    static constexpr const char* KorvaneRequest = "KorvaneRequest";
};
} // namespace KorvaneModules::KorvaneLogger

namespace KorvaneModules::KorvaneRequest::Logging {

class LogCategory : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory(KorvaneLogger::Category::KorvaneRequest) {}
    // Built on first use and shared afterwards; C++ makes this initialization happen once even
    // across threads.
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::KorvaneRequest::Logging
