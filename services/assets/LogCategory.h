#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::AssetDelivery::Logging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("AssetDelivery") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::AssetDelivery::Logging
