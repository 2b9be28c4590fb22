#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::UserSupport::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("UserSupportGifts") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::UserSupport::Logging
