#pragma once

#include "core/analytics/IAnalytics.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/sync/ICloudSynchronizer.h"
#include "services/cloud/sync/UserRegistration.h"

#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::UserSynchronization {

// Whether the back end should end the user's sessions on every device.
struct LogoutOptions {
    bool LogoutEverywhere = true;
    static const LogoutOptions Default;
};

class IUserState {
public:
    virtual ~IUserState() = default;
    // Tells the back end, then forgets the stored user; one clearing at a time.
    virtual Fibers::Routine ClearUser(LogoutOptions logoutOptions) = 0;
};

namespace UserDeletion {

struct DeleteUserResult {
    bool succeed = false;
    std::optional<std::string> error;
};

class IUserDeletion {
public:
    virtual ~IUserDeletion() = default;
    virtual Fibers::Routine
    DeleteUser(std::shared_ptr<CloudUser> user,
               std::shared_ptr<Fibers::EnumeratorResult<DeleteUserResult>> result) = 0;
};

// Deletes on the back end only; the account clears the local user afterwards.
class QumoUserDeletion final : public IUserDeletion {
public:
    explicit QumoUserDeletion(std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory)
        : requestFactory_(std::move(requestFactory)) {}
    Fibers::Routine DeleteUser(std::shared_ptr<CloudUser> user,
                               std::shared_ptr<Fibers::EnumeratorResult<DeleteUserResult>> result) override;

private:
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory_;
};

} // namespace UserDeletion

namespace Analytics {

class ExternalUserDeregisteredDueToUnsupportedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "externalUserDeregisteredDueToUnsupported";
    ExternalUserDeregisteredDueToUnsupportedEvent(std::string accountType, std::string externalId)
        : AccountType(std::move(accountType)), ExternalId(std::move(externalId)) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    std::string AccountType;
    std::string ExternalId;
};

class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void ReportUserDeregisteredDueToUnsupported(const std::shared_ptr<CloudUser>& user) = 0;
};

// Without a user, a client error "ExternalUserLogoutNoUser" with the call stack.
class AnalyticsReporter final : public IAnalyticsReporter {
public:
    explicit AnalyticsReporter(std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics)
        : analytics_(std::move(analytics)) {}
    void ReportUserDeregisteredDueToUnsupported(const std::shared_ptr<CloudUser>& user) override;

private:
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
};

} // namespace Analytics

namespace UserClearing {

class ILogoutRequest {
public:
    virtual ~ILogoutRequest() = default;
    // Sends and runs to its end; the answer is not read.
    virtual Fibers::Routine Execute() = 0;
};

// Both variants send /users/v2/logout-from-device: the back end offers no request that ends the
// sessions of every device, so the two differ in name only.
class LogoutFromDeviceRequest final : public ILogoutRequest {
public:
    explicit LogoutFromDeviceRequest(std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory)
        : requestFactory_(std::move(requestFactory)) {}
    Fibers::Routine Execute() override;

private:
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory_;
};

class LogoutEverywhereRequest final : public ILogoutRequest {
public:
    explicit LogoutEverywhereRequest(std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory)
        : deviceRequest_(std::move(requestFactory)) {}
    Fibers::Routine Execute() override { return deviceRequest_.Execute(); }

private:
    LogoutFromDeviceRequest deviceRequest_;
};

class ILogoutRequestFactory {
public:
    virtual ~ILogoutRequestFactory() = default;
    virtual std::shared_ptr<ILogoutRequest> CreateLogoutRequest(LogoutOptions logoutOptions) = 0;
};

class LogoutRequestFactory final : public ILogoutRequestFactory {
public:
    explicit LogoutRequestFactory(std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory)
        : requestFactory_(std::move(requestFactory)) {}
    std::shared_ptr<ILogoutRequest> CreateLogoutRequest(LogoutOptions logoutOptions) override;

private:
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory_;
};

class UserState final : public IUserState {
public:
    UserState(std::shared_ptr<IUserEventsInvoker> userEventsInvoker,
              std::shared_ptr<IPersistedStateHandler> persistedStateHandler,
              std::shared_ptr<ILogoutRequestFactory> logoutRequestFactory)
        : userEventsInvoker_(std::move(userEventsInvoker)),
          persistedStateHandler_(std::move(persistedStateHandler)),
          logoutRequestFactory_(std::move(logoutRequestFactory)) {}
    Fibers::Routine ClearUser(LogoutOptions logoutOptions) override;
    bool IsCurrentlyLoggingOut() const { return isCurrentlyLoggingOut_; }

private:
    std::shared_ptr<IUserEventsInvoker> userEventsInvoker_;
    std::shared_ptr<IPersistedStateHandler> persistedStateHandler_;
    std::shared_ptr<ILogoutRequestFactory> logoutRequestFactory_;
    bool isCurrentlyLoggingOut_ = false;
};

// Clears a stored user whose account type this app no longer supports, or whose external session
// ended. Runs in every pass while a user is stored.
class CloudUserCheckerSynchronizer final : public KorvaneCloud::Synchronization::ICloudSynchronizable,
                                           public std::enable_shared_from_this<CloudUserCheckerSynchronizer> {
public:
    // The external accounts normally initialize within a frame or two; a pass does not wait longer
    // than this for them (it would hold every later synchronization).
    static constexpr float InitializationWaitSeconds = 10.0f;

    CloudUserCheckerSynchronizer(
        std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccounts,
        std::shared_ptr<IPersistedStateHandler> persistedStateHandler, std::shared_ptr<IUserState> userState,
        std::shared_ptr<ExternalAccountsSynchronization::IUserNotification> userNotification,
        std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter,
        std::shared_ptr<KorvaneCloud::Synchronization::ITimeProvider> timeProvider = nullptr);
    // With priority 0.
    void Register(KorvaneCloud::Synchronization::ICloudSynchronizer& cloudSynchronizer);

    KorvaneCloud::RequestManagement::AuthenticationMode GetAuthenticationMode() override {
        return KorvaneCloud::RequestManagement::AuthenticationMode::User;
    }
    KorvaneCloud::Synchronization::SynchronizationFrequency GetSynchronizationFrequency() override {
        return KorvaneCloud::Synchronization::SynchronizationFrequency::Resume;
    }
    Fibers::Routine
    Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>> result) override;
    void OnNewData(std::shared_ptr<void>) override {}

private:
    Fibers::Routine CheckUnsupportedType(std::shared_ptr<Fibers::EnumeratorResult<bool>> cleared);
    Fibers::Routine CheckInvalidatedSession();

    std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccounts_;
    std::shared_ptr<IPersistedStateHandler> persistedStateHandler_;
    std::shared_ptr<IUserState> userState_;
    std::shared_ptr<ExternalAccountsSynchronization::IUserNotification> userNotification_;
    std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter_;
    std::shared_ptr<KorvaneCloud::Synchronization::ITimeProvider> timeProvider_;
};

} // namespace UserClearing

} // namespace KorvaneModules::UserSynchronization
