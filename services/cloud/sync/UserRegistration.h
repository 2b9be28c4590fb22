#pragma once

#include "base/reflection/Forward.h"
#include "core/analytics/IAnalytics.h"
#include "core/di/SystemComposition.h"
#include "core/json/Record.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "foundation/runtime_tools/FileSystem.h"
#include "platform/engine/core/Signal.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/request/CloudConfiguration.h"
#include "services/cloud/request/RequestBuilder.h"
#include "services/cloud/sync/ICloudSynchronizer.h"
#include "services/cloud/sync/SecretProtection.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::Analytics {
class IExternalAccountRepository;
}
namespace KorvaneModules::ExternalAccountsSynchronization {
class IUserNotification;
}
namespace KorvaneModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace KorvaneModules::UserSynchronization {

struct CloudUser {
    std::optional<std::string> CloudId;
    std::optional<std::string> ExternalId;
    std::optional<std::string> AccountType;
    std::optional<std::string> DisplayName;
    std::optional<std::string> AuthSecret;
    bool PushEnabled = false;

    static std::shared_ptr<CloudUser> From(const KorvaneCloud::Api::CloudUserDTO& dto);
    // Without the secret; push off.
    static std::shared_ptr<CloudUser> From(const KorvaneCloud::Api::BasicCloudUserDTO& dto);
    // The display name up to its first space, cut to at most maxLength characters (UTF-8 aware);
    // empty without a display name or for a length below 1.
    std::string GetFirstName(int maxLength) const;
};
void DescribeJson(JSON::RecordBuilder<CloudUser>& r);

using UserEvent = Engine::Signal<const std::shared_ptr<CloudUser>&>;

namespace Persistance {

struct PersistedState {
    std::shared_ptr<UserSynchronization::CloudUser> CloudUser;
    std::optional<std::string> CloudUserHash;
    std::optional<std::string> PreviousExternalId;
    std::optional<std::string> VersionName;
};
void DescribeJson(JSON::RecordBuilder<PersistedState>& r);

} // namespace Persistance

class IPersistedStateHandler {
public:
    virtual ~IPersistedStateHandler() = default;
    virtual void SetCachedUser(std::shared_ptr<CloudUser> cloudUser) = 0;
    virtual std::shared_ptr<CloudUser> GetCachedUser() = 0;
    virtual void SetUserHash(std::optional<std::string> hash) = 0;
    virtual std::optional<std::string> GetUserHash() = 0;
    virtual void SetPreviousExternalId(std::optional<std::string> previousExternalId) = 0;
    virtual std::optional<std::string> GetPreviousExternalId() = 0;
    // In memory only: written with the next save of another setter.
    virtual void SetVersionName(std::optional<std::string> versionName) = 0;
    virtual std::optional<std::string> GetVersionName() = 0;
};

class IUserCache {
public:
    virtual ~IUserCache() = default;
    virtual bool HasValidUser() = 0;
    virtual std::shared_ptr<CloudUser> GetUser() = 0;
};

// Loaded once. The user's secret is stored protected; a record that still holds it in plain text
// is read as it is and written back protected at once.
class PersistedStateHandler final : public IPersistedStateHandler, public IUserCache {
public:
    static constexpr const char* Domain = "UserAccounts";
    static constexpr const char* Key = "GeneralPersistedState";

    PersistedStateHandler(
        std::shared_ptr<KorvanePrefs::ILocalStorageObject<Persistance::PersistedState>> storage,
        std::shared_ptr<Persistance::ISecretProtector> protector);
    void SetCachedUser(std::shared_ptr<CloudUser> cloudUser) override;
    std::shared_ptr<CloudUser> GetCachedUser() override { return state_.CloudUser; }
    void SetUserHash(std::optional<std::string> hash) override;
    std::optional<std::string> GetUserHash() override { return state_.CloudUserHash; }
    void SetPreviousExternalId(std::optional<std::string> previousExternalId) override;
    std::optional<std::string> GetPreviousExternalId() override { return state_.PreviousExternalId; }
    void SetVersionName(std::optional<std::string> versionName) override {
        state_.VersionName = std::move(versionName);
    }
    std::optional<std::string> GetVersionName() override { return state_.VersionName; }
    bool HasValidUser() override { return state_.CloudUser != nullptr; }
    std::shared_ptr<CloudUser> GetUser() override { return state_.CloudUser; }

private:
    void Save();

    std::shared_ptr<KorvanePrefs::ILocalStorageObject<Persistance::PersistedState>> storage_;
    std::shared_ptr<Persistance::ISecretProtector> protector_;
    Persistance::PersistedState state_;
};

struct CreateOrUpdateUserOptions {
    bool DoMigrate = false;
    bool LogoutOtherDevices = false;
};

namespace UserRegistration {

enum class ResultState : std::int32_t {
    MigrationBlocked = 0,
    Failed = 1,
    Success = 2,
    AlreadyUpToDate = 3,
    FailedDueToAlreadyLoggedInOtherDevices = 4,
    FailedDueToIncompatibleLoginVersion = 5,
};

struct SynchronizationResult {
    std::shared_ptr<KorvaneCloud::Api::CreateOrUpdateUserResult> UserData;
    std::string UserHash;
    ResultState ResultState = ResultState::Failed;
};

struct SynchronizeResult {
    UserRegistration::ResultState ResultState = UserRegistration::ResultState::Failed;
};

} // namespace UserRegistration

class IUserRegistrator {
public:
    virtual ~IUserRegistrator() = default;
    virtual Fibers::Routine CreateOrUpdateUser(
        CreateOrUpdateUserOptions options,
        std::shared_ptr<Fibers::EnumeratorResult<UserRegistration::SynchronizeResult>> result) = 0;
};

class IUserEvents {
public:
    virtual ~IUserEvents() = default;
    // A different cloud user (or none) became current.
    virtual UserEvent& UserChanged() = 0;
    // The same cloud user got new data.
    virtual UserEvent& UserUpdated() = 0;
    // The back end refused the external access token.
    virtual UserEvent& UserExpired() = 0;
};

class IUserEventsInvoker {
public:
    virtual ~IUserEventsInvoker() = default;
    virtual void InvokeUserChanged(std::shared_ptr<CloudUser> cloudUser) = 0;
    virtual void InvokeUserUpdated(std::shared_ptr<CloudUser> cloudUser) = 0;
};

namespace UserInformation {

class IUserInfoBuilder {
public:
    virtual ~IUserInfoBuilder() = default;
    // None without a valid external session and user.
    virtual std::shared_ptr<KorvaneCloud::Api::UserInformationDTO> BuildUserInfo() = 0;
};

class UserInfoBuilder final : public IUserInfoBuilder {
public:
    explicit UserInfoBuilder(
        std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository)
        : externalAccountRepository_(std::move(externalAccountRepository)) {}
    std::shared_ptr<KorvaneCloud::Api::UserInformationDTO> BuildUserInfo() override;

private:
    std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository_;
};

class IUserInfoHashBuilder {
public:
    virtual ~IUserInfoHashBuilder() = default;
    virtual std::string BuildHash(const KorvaneCloud::Api::UserInformationDTO& userInfo) = 0;
};

// SHA-1 of the external id, token, friend ids and display name, as 40 lower-case hex digits.
class UserInfoHashBuilder final : public IUserInfoHashBuilder {
public:
    // The hasher is this builder's alone: it is not shared between threads.
    UserInfoHashBuilder(std::shared_ptr<RuntimeTools::IKorvaneSha1CryptoServiceProvider> sha1,
                        std::shared_ptr<RuntimeTools::IKorvaneEncoding> encoding);
    std::string BuildHash(const KorvaneCloud::Api::UserInformationDTO& userInfo) override;

private:
    std::shared_ptr<RuntimeTools::IKorvaneSha1CryptoServiceProvider> sha1_;
    std::shared_ptr<RuntimeTools::IKorvaneEncoding> encoding_;
};

} // namespace UserInformation

// A dotted numeric version of two to four parts; a missing part is below 0.
struct AppVersion {
    std::array<int, 4> parts{-1, -1, -1, -1};
    std::string text;
    static std::optional<AppVersion> Parse(const std::string& text);
    bool operator>(const AppVersion& other) const { return parts > other.parts; }
};

class IAppUpgradeDetector {
public:
    virtual ~IAppUpgradeDetector() = default;
    virtual bool WasAppUpgraded() = 0;
    virtual void UpdateState() = 0;
};

// An unreadable current version never counts as an upgrade once a version was stored.
class AppUpgradeDetector final : public IAppUpgradeDetector {
public:
    AppUpgradeDetector(std::shared_ptr<IPersistedStateHandler> storage, std::string currentVersion)
        : storage_(std::move(storage)), currentText_(std::move(currentVersion)),
          currentVersion_(AppVersion::Parse(currentText_)) {}
    bool WasAppUpgraded() override;
    void UpdateState() override { storage_->SetVersionName(currentText_); }

private:
    std::shared_ptr<IPersistedStateHandler> storage_;
    std::string currentText_;
    std::optional<AppVersion> currentVersion_;
};

class UserRegistrator final
    : public KorvaneCloud::Synchronization::CloudSynchronizable<UserRegistration::SynchronizationResult>,
      public IUserEvents,
      public IUserEventsInvoker,
      public IUserRegistrator,
      public std::enable_shared_from_this<UserRegistrator> {
public:
    using Outcome = UserRegistration::SynchronizationResult;

    UserRegistrator(std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
                    std::shared_ptr<UserInformation::IUserInfoBuilder> userInfoBuilder,
                    std::shared_ptr<IPersistedStateHandler> persistedStateHandler,
                    std::shared_ptr<UserInformation::IUserInfoHashBuilder> userInfoHashBuilder,
                    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
                    std::shared_ptr<IAppUpgradeDetector> appUpgradeDetector);
    // With priority 0.
    void Register();

    KorvaneCloud::RequestManagement::AuthenticationMode GetAuthenticationMode() override {
        return KorvaneCloud::RequestManagement::AuthenticationMode::Device;
    }
    UserEvent& UserChanged() override { return userChanged_; }
    UserEvent& UserUpdated() override { return userUpdated_; }
    UserEvent& UserExpired() override { return userExpired_; }
    void InvokeUserChanged(std::shared_ptr<CloudUser> cloudUser) override { userChanged_.Raise(cloudUser); }
    void InvokeUserUpdated(std::shared_ptr<CloudUser> cloudUser) override { userUpdated_.Raise(cloudUser); }
    Fibers::Routine CreateOrUpdateUser(
        CreateOrUpdateUserOptions options,
        std::shared_ptr<Fibers::EnumeratorResult<UserRegistration::SynchronizeResult>> result) override;
    bool ShouldRunCreateOrUpdateUserRequest(const KorvaneCloud::Api::UserInformationDTO& userInfo);

    using CloudSynchronizable::OnNewData;
    using CloudSynchronizable::Synchronize;

protected:
    Fibers::Routine
    Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Outcome>>> result) override;
    void OnNewData(std::shared_ptr<Outcome> data) override;

private:
    Fibers::Routine RunRequest(CreateOrUpdateUserOptions options,
                               std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Outcome>>> result);

    UserEvent userChanged_;
    UserEvent userUpdated_;
    UserEvent userExpired_;
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory_;
    std::shared_ptr<UserInformation::IUserInfoBuilder> userInfoBuilder_;
    std::shared_ptr<IPersistedStateHandler> persistedStateHandler_;
    std::shared_ptr<UserInformation::IUserInfoHashBuilder> userInfoHashBuilder_;
    std::weak_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer_;
    std::shared_ptr<IAppUpgradeDetector> appUpgradeDetector_;
};

// "userId" in every request's context while a cloud user is stored.
class ContextUserIdDecorator final : public KorvaneCloud::RequestManagement::IContextDecorationProvider {
public:
    explicit ContextUserIdDecorator(std::shared_ptr<IUserCache> userCache)
        : userCache_(std::move(userCache)) {}
    std::string GetKey() override { return userCache_->HasValidUser() ? "userId" : ""; }
    std::string GetValue() override;

private:
    std::shared_ptr<IUserCache> userCache_;
};

class UserAuthenticationProvider final : public KorvaneCloud::RequestManagement::IAuthenticationProvider {
public:
    explicit UserAuthenticationProvider(std::shared_ptr<IUserCache> userCache)
        : userCache_(std::move(userCache)) {}
    KorvaneCloud::RequestManagement::AuthenticationMode GetAuthorizationMode() override {
        return KorvaneCloud::RequestManagement::AuthenticationMode::User;
    }
    bool IsAvailable() override { return userCache_->HasValidUser(); }
    std::string GetSecretPart() override;

private:
    std::shared_ptr<IUserCache> userCache_;
};

class IUserState;
namespace UserDeletion {
class IUserDeletion;
}

class UserSynchronizationSystem final : public Foundation::ISystem {
public:
    std::shared_ptr<IUserEvents> userEvents;
    std::shared_ptr<IUserCache> userCache;
    std::shared_ptr<IUserState> userState;
    std::shared_ptr<IUserRegistrator> userRegistrator;
    std::shared_ptr<UserDeletion::IUserDeletion> UserDeletion;
};

class UserSynchronizationSystemBuilder final : public Foundation::ISystemBuilder {
public:
    UserSynchronizationSystemBuilder(
        std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
        std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
        std::shared_ptr<KorvaneCloud::RequestManagement::IAuthenticationProviderRepository>
            authenticationProviders,
        std::shared_ptr<KorvaneCloud::RequestManagement::IContextDecorator> contextDecorator,
        std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository,
        std::shared_ptr<ExternalAccountsSynchronization::IUserNotification> userNotification,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo);
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(UserSynchronizationSystem); }

    // Test seams, used when set before Build.
    std::shared_ptr<KorvanePrefs::ILocalStorageString> storage;
    std::shared_ptr<Persistance::ISecretProtector> protector;

private:
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory_;
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer_;
    std::shared_ptr<KorvaneCloud::RequestManagement::IAuthenticationProviderRepository>
        authenticationProviders_;
    std::shared_ptr<KorvaneCloud::RequestManagement::IContextDecorator> contextDecorator_;
    std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository_;
    std::shared_ptr<ExternalAccountsSynchronization::IUserNotification> userNotification_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo_;
};

void RegisterUserSynchronizationTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::UserSynchronization
