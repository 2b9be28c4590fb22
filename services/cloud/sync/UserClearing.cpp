/*
 * Logs out the stored cloud user, locally and at the back end, and decides when that must happen.
 * The checker waits for the external accounts, then tests for an unsupported account type and, if
 * that cleared nobody, for an ended session. Both tests go through UserState::ClearUser, which
 * sends the logout request before it empties the stored record and announces the change. Deletion
 * at the back end is a separate routine that leaves the local record alone.
 */
#include "services/cloud/sync/UserClearing.h"

#include "base/logging/Log.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/StackTrace.h"
#include "services/analytics/ExternalAccountRepository.h"
#include "services/cloud/sync/LogCategory.h"
#include "services/external_accounts/UserNotifications.h"

namespace KorvaneModules::UserSynchronization {

namespace {

namespace Api = KorvaneCloud::Api;

void Log(bool error, std::string message) {
    auto text = [message = std::move(message)] { return message; };
    if (error)
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), text);
    else
        KorvaneLogging::Log::Warning(Logging::LogCategory::Instance(), text);
}

} // namespace

const LogoutOptions LogoutOptions::Default{};

// A null user still sends the request, without a UserId. The error is filled only on failure, and
// is an empty text when no response came.
Fibers::Routine UserDeletion::QumoUserDeletion::DeleteUser(
    std::shared_ptr<CloudUser> user, std::shared_ptr<Fibers::EnumeratorResult<DeleteUserResult>> result) {
    Api::UserDeleteParameters parameters;
    parameters.UserId = user ? user->CloudId : std::nullopt;
    auto request =
        requestFactory_->CreateUserDelete2Request(std::move(parameters), Api::RequestPriority::Interactive);
    co_yield request->Execute();
    auto response = request->GetResponse();
    DeleteUserResult deleted;
    deleted.succeed = response && response->WasSuccessful();
    if (!deleted.succeed) deleted.error = response ? response->GetErrorInfo() : std::string();
    result->value = std::move(deleted);
}

std::vector<KorvaneAnalytics::EventParameter>
Analytics::ExternalUserDeregisteredDueToUnsupportedEvent::Parameters() const {
    return {{"AccountType", JSON::Value(AccountType), true}, {"ExternalId", JSON::Value(ExternalId), true}};
}

void Analytics::AnalyticsReporter::ReportUserDeregisteredDueToUnsupported(
    const std::shared_ptr<CloudUser>& user) {
    // A missing account type or external id goes out as an empty string, so the event keeps both
    // its parameters.
    if (user) {
        analytics_->LogEvent(std::make_shared<ExternalUserDeregisteredDueToUnsupportedEvent>(
            user->AccountType.value_or(""), user->ExternalId.value_or("")));
        return;
    }
    analytics_->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
        "ExternalUserLogoutNoUser", Fibers::StackTrace::Capture(std::source_location::current()).ToString()));
}

// ---- logout ---------------------------------------------------------------------------------

Fibers::Routine UserClearing::LogoutFromDeviceRequest::Execute() {
    auto request = requestFactory_->CreateLogoutFromDeviceUserV2Request(Api::NullParameters{},
                                                                        Api::RequestPriority::Interactive);
    co_yield request->Execute();
}

std::shared_ptr<UserClearing::ILogoutRequest>
UserClearing::LogoutRequestFactory::CreateLogoutRequest(LogoutOptions logoutOptions) {
    if (logoutOptions.LogoutEverywhere) return std::make_shared<LogoutEverywhereRequest>(requestFactory_);
    return std::make_shared<LogoutFromDeviceRequest>(requestFactory_);
}

Fibers::Routine UserClearing::UserState::ClearUser(LogoutOptions logoutOptions) {
    // A second call during a running logout returns at once; it does not wait for the first to
    // finish.
    if (isCurrentlyLoggingOut_) co_return;
    isCurrentlyLoggingOut_ = true;
    // A flag left up would turn later clearings into no-ops, so its reset is handed to the fiber
    // as an exit action before the request is sent.
    co_yield Fibers::Fiber::OnExit{[this] { isCurrentlyLoggingOut_ = false; }};
    // Sent while the user is still stored: the request needs its authentication.
    if (persistedStateHandler_->GetCachedUser()) {
        auto request = logoutRequestFactory_->CreateLogoutRequest(logoutOptions);
        // The request's result is not looked at: the local user is forgotten whatever the back end
        // answered.
        co_yield request->Execute();
    } else {
        Log(true, "Can not run logout command because there is no cached CloudUser!");
    }
    // All three entries go, since a leftover hash or previous id would belong to the old user. The
    // event comes last, so listeners find the cache already empty.
    persistedStateHandler_->SetCachedUser(nullptr);
    persistedStateHandler_->SetUserHash(std::nullopt);
    persistedStateHandler_->SetPreviousExternalId(std::nullopt);
    userEventsInvoker_->InvokeUserChanged(nullptr);
}

// ---- the checker ------------------------------------------------------------------------------

UserClearing::CloudUserCheckerSynchronizer::CloudUserCheckerSynchronizer(
    std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccounts,
    std::shared_ptr<IPersistedStateHandler> persistedStateHandler, std::shared_ptr<IUserState> userState,
    std::shared_ptr<ExternalAccountsSynchronization::IUserNotification> userNotification,
    std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter,
    std::shared_ptr<KorvaneCloud::Synchronization::ITimeProvider> timeProvider)
    : externalAccounts_(std::move(externalAccounts)),
      persistedStateHandler_(std::move(persistedStateHandler)), userState_(std::move(userState)),
      userNotification_(std::move(userNotification)), analyticsReporter_(std::move(analyticsReporter)),
      timeProvider_(timeProvider ? std::move(timeProvider)
                                 : std::make_shared<KorvaneCloud::Synchronization::EngineTimeProvider>()) {}

void UserClearing::CloudUserCheckerSynchronizer::Register(
    KorvaneCloud::Synchronization::ICloudSynchronizer& cloudSynchronizer) {
    // shared_from_this needs an owning shared_ptr, so this step cannot move into the constructor.
    cloudSynchronizer.RegisterCloudSynchronizable(shared_from_this(), 0);
}

Fibers::Routine UserClearing::CloudUserCheckerSynchronizer::Synchronize(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>>) {
    // Keeps the checker alive while the routine is suspended at the yields below.
    auto self = shared_from_this();
    float waited = 0;
    // Readiness is tested before the time limit, so accounts that become ready on the last turn
    // still count. With turns of 0.5 seconds, waited reaches 10.0 after 20 of them and the pass
    // gives up.
    while (!externalAccounts_->AreAllInitialized()) {
        if (waited >= InitializationWaitSeconds) {
            // Unknown sessions must not clear anyone: the next pass checks again.
            Log(false,
                "The external accounts are not initialized; the cloud user is not checked in this pass");
            co_return;
        }
        co_yield nullptr;
        waited += timeProvider_->DeltaTime();
    }
    auto cleared = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield CheckUnsupportedType(cleared);
    if (!cleared->value) co_yield CheckInvalidatedSession();
}

Fibers::Routine UserClearing::CloudUserCheckerSynchronizer::CheckUnsupportedType(
    std::shared_ptr<Fibers::EnumeratorResult<bool>> cleared) {
    auto user = persistedStateHandler_->GetCachedUser();
    // A user without an account type is looked up under the empty string.
    if (!user || externalAccounts_->IsAccountTypeSupported(user->AccountType.value_or(""))) co_return;
    analyticsReporter_->ReportUserDeregisteredDueToUnsupported(user);
    co_yield userState_->ClearUser(LogoutOptions{false});
    co_yield userNotification_->NotifyUserLogoutFromUnsupportedAccountType();
    cleared->value = true;
}

Fibers::Routine UserClearing::CloudUserCheckerSynchronizer::CheckInvalidatedSession() {
    // The test for a stored user also keeps ClearUser from logging its error about a missing one.
    if (externalAccounts_->IsSessionValid() || !persistedStateHandler_->GetCachedUser()) co_return;
    // Asks for logout everywhere, where the unsupported type asks for this device only. No
    // notification follows here.
    co_yield userState_->ClearUser(LogoutOptions{true});
}

} // namespace KorvaneModules::UserSynchronization
