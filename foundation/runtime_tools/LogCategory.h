#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::RuntimeTools {

// Every line of the runtime tools is written under this category.
class LogCategory final : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("RuntimeTools") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::RuntimeTools

namespace KorvaneModules::NSMainBundle {

class LogCategory final : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("NSMainBundle") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::NSMainBundle
