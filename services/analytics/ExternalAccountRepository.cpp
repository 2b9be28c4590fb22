/*
 * Answers login and both kinds of logout with false by passing the caller's result box to Refuse.
 * Only a login attempt is logged as an error.
 */
#include "services/analytics/ExternalAccountRepository.h"

#include "base/logging/Log.h"
#include "services/analytics/LogCategory.h"

namespace KorvaneModules::ExternalAccountsSynchronization {

const LogoutOptions LogoutOptions::Default{};

} // namespace KorvaneModules::ExternalAccountsSynchronization

namespace KorvaneModules::Analytics {

using KorvaneModules::KorvaneLogging::Log;

namespace {

// The box is taken by value, so the coroutine keeps it alive while it runs. It must not be null.
Fibers::Routine Refuse(BoolBox result) {
    result->value = false;
    co_return;
}

} // namespace

// This is a plain function, so the error is logged at the call, before the routine is returned.
Fibers::Routine ExternalAccountRepository::PerformLogin(std::string accountType, BoolBox result) {
    Log::Error(Logging::LogCategory::Instance(), [&] {
        return "No external account of type '" + accountType + "' is registered: login refused";
    });
    return Refuse(std::move(result));
}

Fibers::Routine ExternalAccountRepository::PerformLogout(ExternalAccountsSynchronization::LogoutOptions,
                                                         BoolBox result) {
    return Refuse(std::move(result));
}

Fibers::Routine ExternalAccountRepository::PerformSilentLogout(ExternalAccountsSynchronization::LogoutOptions,
                                                               BoolBox result) {
    return Refuse(std::move(result));
}

} // namespace KorvaneModules::Analytics
