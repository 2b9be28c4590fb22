#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::KorvaneCloud::GameWebServiceRequest::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Korvane Qumo Core") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::KorvaneCloud::GameWebServiceRequest::Logging
