/*
 * Registers the external account's user with the back end, keeps the answer in a stored record and
 * tells listeners about changes. Synchronize sends a request through RunRequest only after an app
 * upgrade, without a stored user or when the hash of the user's data changed; OnNewData stores a
 * successful answer and raises an event. CreateOrUpdateUser takes the same two steps directly,
 * without those tests. The PersistedStateHandler is the shared state: Build creates one and hands
 * it to the registrator, the upgrade detector, the logout code and the providers of user id and
 * secret.
 */
#include "services/cloud/sync/UserRegistration.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "core/system_info/ISystemInfo.h"
#include "platform/system/Digest.h"
#include "services/analytics/ExternalAccountRepository.h"
#include "services/cloud/request/ReturnCode.h"
#include "services/cloud/sync/LogCategory.h"
#include "services/cloud/sync/UserClearing.h"
#include "services/external_accounts/UserNotifications.h"

#include <charconv>

namespace KorvaneModules::UserSynchronization {

namespace {

namespace Api = KorvaneCloud::Api;
using KorvaneCloud::RequestManagement::ReturnCode;
using UserRegistration::ResultState;

void Error(std::string message) {
    KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                               [message = std::move(message)] { return message; });
}

// The length of the UTF-8 sequence a lead byte starts (1 for a stray continuation byte).
std::size_t SequenceLength(unsigned char lead) {
    // Tested from the longest down: 0xE2 fails the first test, passes the second and gives 3.
    // ASCII and bytes from 0x80 to 0xBF fall through to 1, so a loop that adds the result always
    // moves on.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

// ---- the user ---------------------------------------------------------------------------------

std::shared_ptr<CloudUser> CloudUser::From(const Api::CloudUserDTO& dto) {
    // The cast selects the other overload, which fills the common fields; without it this function
    // would call itself without end. A user built from the basic record alone has no AuthSecret or
    // PushEnabled taken from the answer.
    auto user = From(static_cast<const Api::BasicCloudUserDTO&>(dto));
    user->AuthSecret = dto.AuthSecret;
    user->PushEnabled = dto.PushEnabled;
    return user;
}

std::shared_ptr<CloudUser> CloudUser::From(const Api::BasicCloudUserDTO& dto) {
    auto user = std::make_shared<CloudUser>();
    user->CloudId = dto.Id;
    user->ExternalId = dto.ExternalId;
    user->AccountType = dto.AccountType;
    user->DisplayName = dto.DisplayName;
    return user;
}

// maxLength counts UTF-8 sequences, not bytes, so a character is not cut in half. For "Zoë Ann"
// and 3, first is "Zoë" with 4 bytes; end moves to 1, 2 and 4, and the whole first name is
// returned. With 2 the result is "Zo".
std::string CloudUser::GetFirstName(int maxLength) const {
    if (!DisplayName || maxLength < 1) return {};
    const std::string& name = *DisplayName;
    // Without a space, find gives npos and the whole name is taken. A name that starts with a
    // space yields an empty first name.
    const std::string first = name.substr(0, name.find(' '));
    std::size_t end = 0;
    for (int count = 0; count < maxLength && end < first.size(); ++count)
        end += SequenceLength(static_cast<unsigned char>(first[end]));
    // A sequence broken off at the end of the text can push end past the size, hence the min.
    return first.substr(0, std::min(end, first.size()));
}

void DescribeJson(JSON::RecordBuilder<CloudUser>& r) {
    r.Name("KorvaneModules.UserSynchronization.CloudUser")
        .Field("_id", &CloudUser::CloudId)
        .Field("externalId", &CloudUser::ExternalId)
        .Field("accountType", &CloudUser::AccountType)
        .Field("displayName", &CloudUser::DisplayName)
        .Field("authSecret", &CloudUser::AuthSecret)
        .Field("pushEnabled", &CloudUser::PushEnabled);
}

// These keys, like those of CloudUser, are the form of the saved record; a renamed key would no
// longer match what is already on a device.
void Persistance::DescribeJson(JSON::RecordBuilder<PersistedState>& r) {
    r.Name("KorvaneModules.UserSynchronization.Persistance.PersistedState")
        .Field("cloudUser", &PersistedState::CloudUser)
        .Field("cloudUserHash", &PersistedState::CloudUserHash)
        .Field("previousExternalId", &PersistedState::PreviousExternalId)
        .Field("versionName", &PersistedState::VersionName);
}

// ---- stored record ------------------------------------------------------------------------------

PersistedStateHandler::PersistedStateHandler(
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<Persistance::PersistedState>> storage,
    std::shared_ptr<Persistance::ISecretProtector> protector)
    : storage_(std::move(storage)), protector_(std::move(protector)), state_(storage_->Load()) {
    // In memory the secret is kept in plain form and only the saved copy is sealed, so it is
    // opened once here. Without a user or a secret there is nothing to convert.
    if (!state_.CloudUser || !state_.CloudUser->AuthSecret) return;
    const std::string stored = *state_.CloudUser->AuthSecret;
    if (Persistance::ISecretProtector::IsProtected(stored)) {
        // When opening fails, the user stays but has no secret. Nothing is saved at this point, so
        // the sealed text remains in storage until the next setter writes the record without it.
        state_.CloudUser->AuthSecret = protector_->Unprotect(stored);
        if (!state_.CloudUser->AuthSecret) Error("The stored cloud user's secret cannot be read");
        return;
    }
    // Written by a build that kept it in plain text: protect it now, not only at the next change.
    Save();
}

void PersistedStateHandler::Save() {
    // This copy still shares its CloudUser pointer with state_. The user is therefore cloned
    // before its secret is replaced; writing through the shared pointer would put the sealed text
    // in memory too, and the next Save would take it for the secret.
    Persistance::PersistedState stored = state_;
    if (stored.CloudUser && stored.CloudUser->AuthSecret) {
        stored.CloudUser = std::make_shared<CloudUser>(*stored.CloudUser);
        stored.CloudUser->AuthSecret = protector_->Protect(*stored.CloudUser->AuthSecret);
    }
    storage_->Save(stored);
}

// Each of the three setters writes the whole record straight away. Null removes the user but
// leaves the hash and the previous id, which have their own setters; ClearUser calls all three.
void PersistedStateHandler::SetCachedUser(std::shared_ptr<CloudUser> cloudUser) {
    state_.CloudUser = std::move(cloudUser);
    Save();
}

void PersistedStateHandler::SetUserHash(std::optional<std::string> hash) {
    state_.CloudUserHash = std::move(hash);
    Save();
}

void PersistedStateHandler::SetPreviousExternalId(std::optional<std::string> previousExternalId) {
    state_.PreviousExternalId = std::move(previousExternalId);
    Save();
}

// ---- the user record --------------------------------------------------------------------------

std::shared_ptr<Api::UserInformationDTO> UserInformation::UserInfoBuilder::BuildUserInfo() {
    // Null means there is nobody to register at the moment, and Synchronize then ends its pass
    // without a request.
    if (!externalAccountRepository_->IsSessionValid() || !externalAccountRepository_->HasValidUser())
        return nullptr;
    auto user = externalAccountRepository_->GetUser();
    if (!user) return nullptr;
    auto info = std::make_shared<Api::UserInformationDTO>();
    info->DisplayName = user->DisplayName;
    info->ExternalId = user->Id;
    info->AccessToken = user->AccessToken;
    info->AccountType = user->AccountType;
    std::vector<std::string> friends;
    for (const auto& friendUser : externalAccountRepository_->GetFriendsUsers())
        friends.push_back(friendUser.Id);
    // Assigned even when there are no friends, so the record carries an empty list and not a
    // missing one.
    info->FriendIds = std::move(friends);
    return info;
}

UserInformation::UserInfoHashBuilder::UserInfoHashBuilder(
    std::shared_ptr<RuntimeTools::IKorvaneSha1CryptoServiceProvider> sha1,
    std::shared_ptr<RuntimeTools::IKorvaneEncoding> encoding)
    : sha1_(std::move(sha1)), encoding_(std::move(encoding)) {}

// Joins external id, access token, friend ids in the repository's order and display name, then
// returns the SHA-1 as hex. Id "12", token "ab", friends "7" and "8" and name "Eve" give the text
// "12ab78Eve". A renewed token thus leads to a new request even if nothing else changed, while
// AccountType and MigrateFromExternalId have no influence. Changing the order or the fields would
// make the stored hashes differ once for existing users.
std::string UserInformation::UserInfoHashBuilder::BuildHash(const Api::UserInformationDTO& userInfo) {
    std::string text = userInfo.ExternalId.value_or("") + userInfo.AccessToken.value_or("");
    if (userInfo.FriendIds)
        for (const auto& id : *userInfo.FriendIds)
            text += id;
    text += userInfo.DisplayName.value_or("");
    return System::Digest::ToHex(sha1_->ComputeHash(encoding_->Utf8GetBytes(text)));
}

// ---- app version ------------------------------------------------------------------------------

std::optional<AppVersion> AppVersion::Parse(const std::string& text) {
    // Accepts two to four whole, non-negative numbers separated by dots. "1.20.3" fills the parts
    // 1, 20 and 3; "1", "1..2", "1.2b" and "1.2.3.4.5" all give none.
    AppVersion version;
    version.text = text;
    std::size_t start = 0, count = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        // After the last dot, dot is npos, and npos - start is still at least the length of the
        // rest, so substr takes everything up to the end.
        const std::string_view part = std::string_view(text).substr(start, dot - start);
        int value = -1;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // A number too large for int is refused through error, and trailing characters through
        // end. The count is tested before the store, so a fifth part is not written.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0 ||
            count >= 4)
            return std::nullopt;
        version.parts[count++] = value;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (count < 2) return std::nullopt;
    return version;
}

// A missing, empty or unreadable stored version counts as an upgrade, so a first run registers.
// Otherwise the current version must be strictly higher; the same version, a downgrade or an
// unreadable current version gives false.
bool AppUpgradeDetector::WasAppUpgraded() {
    const auto stored = storage_->GetVersionName();
    const auto previous = stored && !stored->empty() ? AppVersion::Parse(*stored) : std::nullopt;
    if (!previous) return true;
    return currentVersion_ && *currentVersion_ > *previous;
}

// ---- the registrator ----------------------------------------------------------------------------

UserRegistrator::UserRegistrator(
    std::shared_ptr<Api::IRequestFactory> requestFactory,
    std::shared_ptr<UserInformation::IUserInfoBuilder> userInfoBuilder,
    std::shared_ptr<IPersistedStateHandler> persistedStateHandler,
    std::shared_ptr<UserInformation::IUserInfoHashBuilder> userInfoHashBuilder,
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<IAppUpgradeDetector> appUpgradeDetector)
    : requestFactory_(std::move(requestFactory)), userInfoBuilder_(std::move(userInfoBuilder)),
      persistedStateHandler_(std::move(persistedStateHandler)),
      userInfoHashBuilder_(std::move(userInfoHashBuilder)), cloudSynchronizer_(cloudSynchronizer),
      appUpgradeDetector_(std::move(appUpgradeDetector)) {}

// The synchronizer is held weakly while the registrator hands itself over as a shared pointer, so
// the two cannot own each other in a circle. If the synchronizer is gone, nothing is registered.
// The registrator must already belong to a shared_ptr.
void UserRegistrator::Register() {
    if (auto synchronizer = cloudSynchronizer_.lock())
        synchronizer->RegisterCloudSynchronizable(shared_from_this(), 0);
}

bool UserRegistrator::ShouldRunCreateOrUpdateUserRequest(const Api::UserInformationDTO& userInfo) {
    if (appUpgradeDetector_->WasAppUpgraded()) return true;
    if (!persistedStateHandler_->GetCachedUser()) return true;
    // Reached only when the two tests above are false, so the hash is not built needlessly. A
    // stored hash that is absent differs from every text and also asks for a request.
    return persistedStateHandler_->GetUserHash() != userInfoHashBuilder_->BuildHash(userInfo);
}

Fibers::Routine
UserRegistrator::Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Outcome>>> result) {
    auto synchronizer = cloudSynchronizer_.lock();
    // Only a living synchronizer can stop the pass here; without one the registration goes on.
    if (synchronizer && !synchronizer->IsSynchronizationEnabledForUserAuthenticatedSynchronisers()) co_return;
    auto userInfo = userInfoBuilder_->BuildUserInfo();
    if (!userInfo || !ShouldRunCreateOrUpdateUserRequest(*userInfo)) co_return;
    auto outcome = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Outcome>>>();
    co_yield RunRequest(CreateOrUpdateUserOptions{}, outcome);
    // Other outcomes are not passed on, so the stored user and hash stay as they were and a
    // changed hash still asks for a request in a later pass.
    if (outcome->value && outcome->value->ResultState == ResultState::Success) result->value = outcome->value;
}

Fibers::Routine
UserRegistrator::RunRequest(CreateOrUpdateUserOptions options,
                            std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Outcome>>> result) {
    // Holds the registrator until the request has run, as its members are used after the yield.
    auto self = shared_from_this();
    auto userInfo = userInfoBuilder_->BuildUserInfo();
    // A direct call without a valid external session sends an empty record; the back end refuses it.
    if (!userInfo) userInfo = std::make_shared<Api::UserInformationDTO>();
    if (options.DoMigrate) {
        auto stored = persistedStateHandler_->GetCachedUser();
        // The starting account is saved before the request and only if none is known yet, so a
        // repeat after a failed attempt names the same one. With stored user "A" and no previous
        // id, "A" is saved and sent as MigrateFromExternalId. With neither, the field stays empty.
        if (!persistedStateHandler_->GetPreviousExternalId() && stored)
            persistedStateHandler_->SetPreviousExternalId(stored->ExternalId);
        userInfo->MigrateFromExternalId = persistedStateHandler_->GetPreviousExternalId();
    }
    Api::CreateOrUpdateUserParameters parameters;
    parameters.User = userInfo;
    parameters.LogoutOtherDevices = options.LogoutOtherDevices;
    auto request = requestFactory_->CreateCreateOrUpdateUserV5Request(std::move(parameters),
                                                                      Api::RequestPriority::Default);
    co_yield request->Execute();
    auto response = request->GetResponse();
    auto outcome = std::make_shared<Outcome>();
    // Published before the response is looked at, because CreateOrUpdateUser reads outcome->value
    // without a null test. Every exit below leaves an outcome there; without a response it keeps
    // its initial state.
    result->value = outcome;
    if (!response) co_return;
    const ReturnCode code = response->GetReturnCode();
    // A refusal by the back end is an answer too and updates the state. Only a connection error
    // holds it back, so that an upgrade is not marked as handled by a request that got no answer.
    if (code != ReturnCode::ClientConnectionError) appUpgradeDetector_->UpdateState();
    if (!response->WasSuccessful()) {
        // The stored user is only passed on here, as null if there is none; it is not cleared.
        if (code == ReturnCode::InvalidFacebookAccessToken)
            userExpired_.Raise(persistedStateHandler_->GetCachedUser());
        Error(response->GetErrorInfo());
    }
    // The first two refusals return at once, so their outcomes carry no user data or hash. The
    // remaining codes, failures among them, go on to fill both.
    switch (code) {
    case ReturnCode::AlreadyLoggedInOnOtherDevice:
        outcome->ResultState = ResultState::FailedDueToAlreadyLoggedInOtherDevices;
        co_return;
    case ReturnCode::IncompatibleLoginVersion:
        outcome->ResultState = ResultState::FailedDueToIncompatibleLoginVersion;
        co_return;
    case ReturnCode::NoError:
        outcome->ResultState = ResultState::Success;
        break;
    case ReturnCode::NoErrorAlreadyLatestVersion:
        outcome->ResultState = ResultState::AlreadyUpToDate;
        break;
    case ReturnCode::ExternalIDMigrationConflict:
        outcome->ResultState = ResultState::MigrationBlocked;
        break;
    default:
        outcome->ResultState = ResultState::Failed;
        break;
    }
    outcome->UserData = response->GetResult();
    // Hashed from the record that was sent, not from a newly built one: if the account changed
    // during the request, the next pass sees a different hash and sends again.
    outcome->UserHash = userInfoHashBuilder_->BuildHash(*userInfo);
}

// Checks the state again, so null data or any outcome but success changes nothing, whoever calls.
void UserRegistrator::OnNewData(std::shared_ptr<Outcome> data) {
    if (!data || data->ResultState != ResultState::Success) return;
    if (!data->UserData || !data->UserData->User) {
        Error("A successful user registration came without its user");
        return;
    }
    // Must be read before SetCachedUser replaces it, as it decides between the two events below.
    const auto before = persistedStateHandler_->GetCachedUser();
    const Api::CloudUserDTO& answer = *data->UserData->User;
    persistedStateHandler_->SetCachedUser(CloudUser::From(answer));
    persistedStateHandler_->SetUserHash(data->UserHash);
    // The id just registered becomes the one a later migration starts from.
    persistedStateHandler_->SetPreviousExternalId(answer.ExternalId);
    // With stored id "u1", the answer "u1" raises userUpdated_ and "u2" raises userChanged_, as
    // does a first registration. The record is saved by then, so listeners reading the cache find
    // the new user. Each event gets a user built anew, so a listener that alters it does not touch
    // the stored one.
    if (!before || answer.Id != before->CloudId)
        userChanged_.Raise(CloudUser::From(answer));
    else
        userUpdated_.Raise(CloudUser::From(answer));
}

Fibers::Routine UserRegistrator::CreateOrUpdateUser(
    CreateOrUpdateUserOptions options,
    std::shared_ptr<Fibers::EnumeratorResult<UserRegistration::SynchronizeResult>> result) {
    auto outcome = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Outcome>>>();
    co_yield RunRequest(options, outcome);
    // The caller receives every state, not only success. On success OnNewData runs before the
    // routine ends, so the stored user is in place when the caller goes on.
    result->value.ResultState = outcome->value->ResultState;
    if (outcome->value->ResultState == ResultState::Success) OnNewData(outcome->value);
}

// Reads the cache on each call, so the value follows login and logout without a new registration.
// No user, or one without an id, gives an empty text.
std::string ContextUserIdDecorator::GetValue() {
    auto user = userCache_->GetUser();
    return user ? user->CloudId.value_or("") : "";
}

// Empty without a user, and also when the stored secret could not be opened at load.
std::string UserAuthenticationProvider::GetSecretPart() {
    auto user = userCache_->GetUser();
    return user ? user->AuthSecret.value_or("") : "";
}

// ---- composition --------------------------------------------------------------------------------

UserSynchronizationSystemBuilder::UserSynchronizationSystemBuilder(
    std::shared_ptr<Api::IRequestFactory> requestFactory,
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<KorvaneCloud::RequestManagement::IAuthenticationProviderRepository>
        authenticationProviders,
    std::shared_ptr<KorvaneCloud::RequestManagement::IContextDecorator> contextDecorator,
    std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository> externalAccountRepository,
    std::shared_ptr<ExternalAccountsSynchronization::IUserNotification> userNotification,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo)
    : requestFactory_(std::move(requestFactory)), cloudSynchronizer_(std::move(cloudSynchronizer)),
      authenticationProviders_(std::move(authenticationProviders)),
      contextDecorator_(std::move(contextDecorator)),
      externalAccountRepository_(std::move(externalAccountRepository)),
      userNotification_(std::move(userNotification)), analytics_(std::move(analytics)),
      systemInfo_(std::move(systemInfo)) {}

std::shared_ptr<Foundation::ISystem> UserSynchronizationSystemBuilder::Build() {
    // A storage or protector set on the builder before this call replaces the default one.
    auto text = storage ? storage
                        : std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(
                              PersistedStateHandler::Domain, PersistedStateHandler::Key);
    // Creating the handler already loads the record and may save it again, so storage and
    // protector have to be ready here.
    auto handler = std::make_shared<PersistedStateHandler>(
        std::make_shared<KorvanePrefs::LocalStorageJSONObject<Persistance::PersistedState>>(std::move(text)),
        protector ? protector
                  : std::make_shared<Persistance::AesGcmSecretProtector>(
                        Persistance::AesGcmSecretProtector::DefaultKeyFilePath()));
    auto deletion = std::make_shared<UserDeletion::QumoUserDeletion>(requestFactory_);
    auto registrator = std::make_shared<UserRegistrator>(
        requestFactory_, std::make_shared<UserInformation::UserInfoBuilder>(externalAccountRepository_),
        handler,
        std::make_shared<UserInformation::UserInfoHashBuilder>(
            std::make_shared<RuntimeTools::KorvaneSha1CryptoServiceProvider>(),
            std::make_shared<RuntimeTools::KorvaneEncoding>()),
        cloudSynchronizer_, std::make_shared<AppUpgradeDetector>(handler, systemInfo_->GetVersionName()));
    // Comes after construction because Register uses shared_from_this.
    registrator->Register();
    contextDecorator_->Register(std::make_shared<ContextUserIdDecorator>(handler));
    authenticationProviders_->Register(std::make_shared<UserAuthenticationProvider>(handler));
    // The registrator serves as the events invoker as well, and the system offers the same object
    // as userEvents, so registration and logout share one source of events.
    auto userState = std::make_shared<UserClearing::UserState>(
        registrator, handler, std::make_shared<UserClearing::LogoutRequestFactory>(requestFactory_));
    auto checker = std::make_shared<UserClearing::CloudUserCheckerSynchronizer>(
        externalAccountRepository_, handler, userState, userNotification_,
        std::make_shared<UserSynchronization::Analytics::AnalyticsReporter>(analytics_));
    // The checker and the registrator both register with 0, so the number puts neither ahead of
    // the other.
    checker->Register(*cloudSynchronizer_);
    auto system = std::make_shared<UserSynchronizationSystem>();
    system->userEvents = registrator;
    system->userCache = handler;
    system->userState = userState;
    system->userRegistrator = registrator;
    system->UserDeletion = deletion;
    return system;
}

// Makes the interfaces, the system with its fields and the builder known to the registry under
// their full names.
void RegisterUserSynchronizationTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.usersynchronization");
    assembly.Interface<IUserEvents>("KorvaneModules.UserSynchronization.IUserEvents");
    assembly.Interface<IUserCache>("KorvaneModules.UserSynchronization.IUserCache");
    assembly.Interface<IUserState>("KorvaneModules.UserSynchronization.UserClearing.IUserState");
    assembly.Interface<IUserRegistrator>("KorvaneModules.UserSynchronization.IUserRegistrator");
    assembly.Interface<UserDeletion::IUserDeletion>(
        "KorvaneModules.UserSynchronization.UserDeletion.IUserDeletion");
    assembly.Class<UserSynchronizationSystem>("KorvaneModules.UserSynchronization.UserSynchronizationSystem")
        .Implements<Foundation::ISystem>()
        .Field("userEvents", &UserSynchronizationSystem::userEvents)
        .Field("userCache", &UserSynchronizationSystem::userCache)
        .Field("userState", &UserSynchronizationSystem::userState)
        .Field("userRegistrator", &UserSynchronizationSystem::userRegistrator)
        .Field("UserDeletion", &UserSynchronizationSystem::UserDeletion);
    // The parameter names stand in the order of the constructor's types, eight of each; a change
    // to the builder's constructor has to be repeated in both lists.
    assembly
        .Class<UserSynchronizationSystemBuilder>(
            "KorvaneModules.UserSynchronization.UserSynchronizationSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<Api::IRequestFactory>,
                     std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer>,
                     std::shared_ptr<KorvaneCloud::RequestManagement::IAuthenticationProviderRepository>,
                     std::shared_ptr<KorvaneCloud::RequestManagement::IContextDecorator>,
                     std::shared_ptr<KorvaneModules::Analytics::IExternalAccountRepository>,
                     std::shared_ptr<ExternalAccountsSynchronization::IUserNotification>,
                     std::shared_ptr<KorvaneModules::Analytics::IAnalytics>,
                     std::shared_ptr<SystemInfoHelperModule::ISystemInfo>>(
            {.Parameters = {"requestFactory", "cloudSynchronizer", "authenticationProviderRepository",
                            "contextDecorator", "externalAccountRepository", "userNotification", "analytics",
                            "systemInfo"}});
}

} // namespace KorvaneModules::UserSynchronization
