#pragma once

#include "base/logging/ITransport.h"

#include <cstdio>

namespace KorvaneModules::KorvaneLogging {

// Writes lines at or above a level to a terminal stream, one line each:
// "warning: Category: message". The stream is not owned.
class ConsoleTransport : public ITransport {
public:
    explicit ConsoleTransport(Level minimum = Level::Warning, std::FILE* stream = stderr)
        : minimum_(minimum), stream_(stream) {}

    void Log(Level level, std::string_view category, const std::string& message, LogContext context) override;

    Level Minimum() const { return minimum_; }

private:
    Level minimum_;
    std::FILE* stream_;
};

} // namespace KorvaneModules::KorvaneLogging
