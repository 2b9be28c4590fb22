#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::CrashRecovery {

class CrashRecoveryLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    CrashRecoveryLogCategory() : NamedLogCategory("CrashRecovery") {}
    static const CrashRecoveryLogCategory& Instance() {
        static const CrashRecoveryLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::CrashRecovery
