#pragma once

#include "base/logging/Level.h"

#include <string>
#include <string_view>

namespace KorvaneModules::KorvaneLogging {

// The engine object a line is about, passed through untouched to the console so it can point at
// it. Never dereferenced by the logger.
using LogContext = const void*;

class ITransport {
public:
    virtual ~ITransport() = default;
    virtual void Log(Level level, std::string_view category, const std::string& message,
                     LogContext context) = 0;
};

} // namespace KorvaneModules::KorvaneLogging
