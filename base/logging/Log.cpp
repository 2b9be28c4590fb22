/*
 * Holds the one process-wide logger, created on first use, and lets it be swapped.
 */
#include "base/logging/Log.h"

#include "platform/system/Exceptions.h"

namespace KorvaneModules::KorvaneLogging {

namespace {
std::shared_ptr<Logger>& Current() {
    static std::shared_ptr<Logger> logger = std::make_shared<Logger>();
    return logger;
}
} // namespace

Logger& Log::GetLogger() {
    return *Current();
}

std::shared_ptr<Logger> Log::SetLogger(std::shared_ptr<Logger> logger) {
    // The old logger is moved out before the slot is refilled; if the caller drops it, references
    // from GetLogger may dangle.
    auto previous = std::move(Current());
    Current() = logger ? std::move(logger) : std::make_shared<Logger>();
    return previous;
}

const ILogCategory& Log::Require(const ILogCategory* category) {
    if (category == nullptr) {
        throw System::NullReferenceException("The log category is null.");
    }
    return *category;
}

} // namespace KorvaneModules::KorvaneLogging
