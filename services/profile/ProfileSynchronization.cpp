/*
 * Fetches, creates and updates the player's profile at the back end and keeps a local and a
 * cloud-side cache in step with it. ProfileAccess is the entry for callers; it runs
 * ProfileSynchronizer or a command from ProfileCommandFactory, and the commands call ProfileCloud,
 * which sends the request. Outcomes travel back through shared result boxes, which are read after
 * the yielded routine has ended. Creation and update commands write both caches on success, and
 * ApplyProfile then refreshes the public data in the local one.
 * ProfileSynchronizationSystemBuilder connects these objects, and all of them must share the same
 * caches.
 */
#include "services/profile/ProfileSynchronization.h"

#include "base/logging/Log.h"
#include "base/random/EngineRandom.h"
#include "base/reflection/TypeRegistry.h"
#include "core/json/HashtableDifference.h"
#include "core/json/JsonText.h"
#include "core/json/ResourceFields.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "platform/engine/storage/Resources.h"
#include "platform/system/Exceptions.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/profile/LogCategory.h"

namespace KorvaneModules::ProfileSynchronization {

namespace {

namespace Api = KorvaneCloud::Api;
using JSON::Value;

// Builds the body for both creation and update. A missing name or a null avatar leaves that field
// unset, while the public data goes along each time. With nullopt and nullptr, as
// SynchronizeInternal passes them, the request therefore carries public data alone.
std::shared_ptr<Api::CreateOrUpdateProfileParameters> MakeParameters(IPublicDataProvider& publicDataProvider,
                                                                     std::optional<std::string> profileName,
                                                                     const std::shared_ptr<Avatar>& avatar) {
    // Must come before GetCachedData below, or the request would carry the values of an earlier
    // call.
    publicDataProvider.RecreateData();
    auto parameters = std::make_shared<Api::CreateOrUpdateProfileParameters>();
    parameters->UserName = std::move(profileName);
    if (avatar) {
        parameters->Avatar = std::make_shared<Api::AvatarDTO>();
        parameters->Avatar->Type = avatar->Type;
        // The names differ on the two sides: the avatar's Id travels as Value.
        parameters->Avatar->Value = avatar->Id;
        parameters->Avatar->Features = avatar->Features;
    }
    parameters->PublicData = publicDataProvider.GetCachedData();
    return parameters;
}

// Collects the usable texts of a list and reports the others without giving up. For
// "defaultProfileNames" with the entries "a", 7 and "", the result is "a" alone: the 7 is refused
// as "defaultProfileNames[1]", and the empty text is dropped without a report. A null list gives
// an empty result.
std::vector<std::string> ReadTexts(const JSON::ResourceFields& file, const JSON::Hashtable& object,
                                   std::string_view key) {
    std::vector<std::string> texts;
    const JSON::ArrayList* list = file.List(object, "the file", key);
    if (list == nullptr) return texts;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string* text = (*list)[i].AsString();
        if (text == nullptr)
            file.Refuse("the file", std::string(key) + "[" + std::to_string(i) + "]",
                        JSON::ResourceFields::KindOf((*list)[i]) + " where a text belongs",
                        JSON::ResourceFields::kEntryLeftOut);
        else if (!text->empty())
            texts.push_back(*text);
    }
    return texts;
}

} // namespace

// ---- cloud ---------------------------------------------------------------------------------------

template <class Request>
Fibers::Routine ProfileCloud::RunRequest(Request request, ResultBox<ProfileRequestResult> result) {
    // Clears the box first, so that a request that ends without a response leaves a default result
    // and not the outcome of an earlier call.
    result->value = ProfileRequestResult();
    co_yield request->Execute();
    auto response = request->GetResponse();
    if (!response) co_return;
    // Set before the success check, because SynchronizeInternal needs the code of a failed answer
    // to tell a missing profile from other failures.
    result->value.ReturnCode = response->GetReturnCode();
    if (!response->WasSuccessful()) {
        result->value.ErrorInfo = response->GetErrorInfo();
        co_return;
    }
    auto body = response->GetResult();
    // A profile without an id is treated as none. The result then counts as successful but holds
    // no valid profile, which SynchronizeInternal reads as "this player has no profile".
    if (body && body->Profile && body->Profile->Id && !body->Profile->Id->empty())
        result->value.Profile = std::make_shared<Profile>(ProfileData::FromDto(*body->Profile));
}

Fibers::Routine ProfileCloud::GetProfile(ResultBox<ProfileRequestResult> result) {
    co_yield RunRequest(requestFactory_->CreateGetProfileRequest({}, Api::RequestPriority::Default), result);
}

Fibers::Routine ProfileCloud::CreateProfile(std::optional<std::string> profileName,
                                            std::shared_ptr<Avatar> profileAvatar,
                                            ResultBox<ProfileRequestResult> result) {
    // The parameters are a local of this coroutine, so they stay in its frame until the request
    // has ended.
    auto parameters = MakeParameters(*publicDataProvider_, std::move(profileName), profileAvatar);
    co_yield RunRequest(
        requestFactory_->CreateCreateProfileRequest(*parameters, Api::RequestPriority::Default), result);
}

Fibers::Routine ProfileCloud::UpdateProfile(std::optional<std::string> profileName,
                                            std::shared_ptr<Avatar> profileAvatar,
                                            ResultBox<ProfileRequestResult> result) {
    // Name and avatar may both be absent here, which makes the update one of public data only.
    auto parameters = MakeParameters(*publicDataProvider_, std::move(profileName), profileAvatar);
    co_yield RunRequest(
        requestFactory_->CreateUpdateProfileRequest(*parameters, Api::RequestPriority::Default), result);
}

// ---- analytics -----------------------------------------------------------------------------------

std::vector<KorvaneAnalytics::EventParameter> ProfileEventBase::Parameters() const {
    return {{"ProfileId", Value(ProfileId.paramValue), true},
            {"ProfileAvatarType", Value(ProfileAvatarType.paramValue), true}};
}

void AnalyticsReporter::ProfileCreated(const std::string& profileId, const Avatar& avatar) {
    // An avatar without a type is reported with an empty text, so the event is still sent.
    analytics_->LogEvent(std::make_shared<ProfileCreatedEvent>(profileId, avatar.Type.value_or("")));
}

void AnalyticsReporter::ProfileUpdated(const std::string& profileId, const Avatar& avatar) {
    analytics_->LogEvent(std::make_shared<ProfileEditedEvent>(profileId, avatar.Type.value_or("")));
}

// ---- commands ------------------------------------------------------------------------------------

Fibers::Routine GetProfileCommand::Execute(ResultBox<ProfileRequestResult> result) {
    // Unlike the creation and update commands, this one writes no cache. Its caller must store the
    // profile, as SynchronizeInternal does.
    co_yield profileCloud_->GetProfile(result);
}

Fibers::Routine ProfileCreationCommand::Execute(ResultBox<ProfileRequestResult> result) {
    co_yield context_.profileCloud->CreateProfile(profileName_, profileAvatar_, result);
    const ProfileRequestResult& outcome = result->value;
    // An answer without a profile is no profile: the caches keep what they hold.
    if (!outcome.WasSuccessful() || !Profile::IsValid(outcome.Profile)) co_return;
    // Both caches are set together. If the cloud cache were left out, the next synchronization
    // would fetch again the profile that has just been created.
    context_.localCache->SetProfile(outcome.Profile);
    context_.cloudCache->SetProfile(outcome.Profile);
    context_.analyticsReporter->ProfileCreated(outcome.Profile->Id(), *outcome.Profile->GetAvatar());
}

Fibers::Routine ProfileUpdateCommand::Execute(ResultBox<ProfileRequestResult> result) {
    co_yield context_.profileCloud->UpdateProfile(profileName_, profileAvatar_, result);
    const ProfileRequestResult& outcome = result->value;
    // The same rule as for creation: a failed update, or one answered without a valid profile,
    // changes no cache and sends neither the report nor the event.
    if (!outcome.WasSuccessful() || !Profile::IsValid(outcome.Profile)) co_return;
    context_.localCache->SetProfile(outcome.Profile);
    context_.cloudCache->SetProfile(outcome.Profile);
    context_.analyticsReporter->ProfileUpdated(outcome.Profile->Id(), *outcome.Profile->GetAvatar());
    // Comes last, so that listeners who read the caches find the new profile there.
    context_.profileEvents->InvokeUpdated();
}

std::shared_ptr<IProfileCommand> ProfileCommandFactory::CreateGetProfileCommand() {
    return std::make_shared<GetProfileCommand>(context_.profileCloud);
}

std::shared_ptr<IProfileCommand> ProfileCommandFactory::CreateDefaultProfileCreationCommand() {
    // Name and avatar are picked when the command is made, not when it runs. Executing the same
    // command twice would send the same picks.
    std::string name = defaultProfileFactory_->GetDefaultProfileName();
    auto avatar = defaultProfileFactory_->GetDefaultProfileAvatar();
    return std::make_shared<ProfileCreationCommand>(std::move(name), std::move(avatar), context_);
}

std::shared_ptr<IProfileCommand>
ProfileCommandFactory::CreateProfileCreationCommand(std::optional<std::string> profileName,
                                                    std::shared_ptr<Avatar> profileAvatar) {
    return std::make_shared<ProfileCreationCommand>(std::move(profileName), std::move(profileAvatar),
                                                    context_);
}

std::shared_ptr<IProfileCommand>
ProfileCommandFactory::CreateProfileUpdateCommand(std::optional<std::string> profileName,
                                                  std::shared_ptr<Avatar> profileAvatar) {
    return std::make_shared<ProfileUpdateCommand>(std::move(profileName), std::move(profileAvatar), context_);
}

// ---- default profile -----------------------------------------------------------------------------

DefaultProfileData::DefaultProfileData(std::shared_ptr<Random::IRandom> random)
    : random_(random ? std::move(random) : std::make_shared<Random::EngineRandom>()) {}

// Returns null when the file cannot be used. Text that is not a JSON object takes the same way out
// as one with empty lists: the data keeps its empty lists and fails the check at the end.
std::shared_ptr<DefaultProfileData> DefaultProfileData::FromResource(Engine::ResourceFile file) {
    auto root = JSON::JsonText::Read(file.data);
    const JSON::Hashtable* object = root ? root->AsObject() : nullptr;
    auto data = std::make_shared<DefaultProfileData>();
    if (object != nullptr) {
        const JSON::ResourceFields fields(file.path, Logging::LogCategory::Instance());
        // Without this text the avatar type keeps the default of the member, so a missing type
        // does not refuse the file.
        if (const std::string* type = fields.Text(*object, "the file", "defaultProfileAvatarType"))
            data->defaultProfileAvatarType = *type;
        data->defaultProfileAvatarIds = ReadTexts(fields, *object, "defaultProfileAvatarIds");
        data->defaultProfileNames = ReadTexts(fields, *object, "defaultProfileNames");
    }
    // Both lists are needed, since a default profile takes one entry from each. Entries that
    // ReadTexts left out do not count: names given as "" and 3 make an empty list, and the whole
    // file is refused even if its avatar ids are good.
    if (data->defaultProfileAvatarIds.empty() || data->defaultProfileNames.empty()) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [path = file.path] {
            return path + " needs at least one default profile name and one avatar id";
        });
        return nullptr;
    }
    return data;
}

// With one entry in each list, Pick can give no index but 0, so the result is the same for every
// new profile.
std::shared_ptr<DefaultProfileData> DefaultProfileData::Fallback() {
    auto data = std::make_shared<DefaultProfileData>();
    data->defaultProfileAvatarIds = {FallbackAvatarId};
    data->defaultProfileNames = {FallbackName};
    return data;
}

// Gives an index below count, or -1 for an empty list, which the callers turn into an empty text.
// A random value outside the range becomes 0: with a count of 3, a 2 is kept, while 3 or -1 gives
// 0. The count must fit in 32 bits.
std::int32_t DefaultProfileData::Pick(std::size_t count) {
    if (count == 0) return -1;
    const std::int32_t index = random_->Range(0, static_cast<std::int32_t>(count));
    return index >= 0 && static_cast<std::size_t>(index) < count ? index : 0;
}

std::string DefaultProfileData::GetDefaultProfileName() {
    const std::int32_t i = Pick(defaultProfileNames.size());
    return i < 0 ? std::string() : defaultProfileNames[static_cast<std::size_t>(i)];
}

// Makes a new avatar for each call, so a caller may change it without touching the defaults. Its
// id is picked independently of the name.
std::shared_ptr<Avatar> DefaultProfileData::GetDefaultProfileAvatar() {
    auto avatar = std::make_shared<Avatar>();
    avatar->Type = defaultProfileAvatarType;
    const std::int32_t j = Pick(defaultProfileAvatarIds.size());
    avatar->Id = j < 0 ? std::string() : defaultProfileAvatarIds[static_cast<std::size_t>(j)];
    return avatar;
}

// Prefers the name from the source, asked anew at each call, and falls back to the defaults when
// there is no source or the name is blank. Without defaults the result is an empty text.
std::string GivenNameFirstProfileFactory::GetDefaultProfileName() {
    std::string given = source_ ? source_() : std::string();
    const auto first = given.find_first_not_of(" \t\r\n");
    if (first != std::string::npos) {
        // Cutting the tail first leaves the index in first valid. For "  Sky \n", first is 2 and
        // the last kept character is at 4, so the text is cut from 5 on, and substr(2) gives
        // "Sky".
        given.erase(given.find_last_not_of(" \t\r\n") + 1);
        return given.substr(first);
    }
    return defaults_ ? defaults_->GetDefaultProfileName() : std::string();
}

std::shared_ptr<Avatar> GivenNameFirstProfileFactory::GetDefaultProfileAvatar() {
    // The given name has no influence on the avatar. The result is null when there are no
    // defaults.
    return defaults_ ? defaults_->GetDefaultProfileAvatar() : nullptr;
}

// Does not return null: it gives either the loaded asset or the built-in fallback, so the builder
// can pass the result on without a check.
std::shared_ptr<IDefaultProfileFactory>
ProfileSynchronizationAssetModelResources::GetDefaultProfileFactory() {
    auto asset = Engine::Resources::Load<DefaultProfileData>(DefaultProfileData::ResourcePath);
    if (asset) return asset;
    // A damaged or missing asset must not cost the player the profile system: new profiles then
    // take the built-in name and avatar, and the refusal (logged by the loader) is repeated here.
    KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [] {
        return std::string("DefaultProfileData refused; new profiles are named \"") +
               DefaultProfileData::FallbackName + "\" with the avatar \"" +
               DefaultProfileData::FallbackAvatarId + "\"";
    });
    return DefaultProfileData::Fallback();
}

// ---- synchronizer --------------------------------------------------------------------------------

Fibers::Routine ProfileSynchronizer::Synchronize(ResultBox<std::shared_ptr<void>> result) {
    // Leaves the box untouched when there is no valid local profile. The regular cloud
    // synchronization thus neither fetches nor creates a profile for such a player; that is left
    // to SynchronizeAndApply and EnsureProfileExists.
    if (!localCache_->HasValidProfile()) co_return;
    // A second box is needed because SynchronizeInternal writes a shared_ptr<IProfile>, and a box
    // of one type cannot stand in for a box of another.
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IProfile>>>();
    co_yield SynchronizeInternal(box);
    // The pointer becomes void from IProfile, and OnNewData casts it back to IProfile. Storing it
    // from another type, such as Profile, could give a wrong address after that cast.
    result->value = box->value;
}

// Finds the profile to work with in up to three steps: fetch it if the cloud cache has none,
// create it from the local copy if the back end has none, and otherwise send the public data if it
// has changed. It does not apply the result itself; the callers do that.
Fibers::Routine ProfileSynchronizer::SynchronizeInternal(ResultBox<std::shared_ptr<IProfile>> result) {
    result->value = Profile::Null();
    // Reset on each run, so that a "no profile" answer from an earlier run cannot lead to a
    // creation now. It also stays false when the cloud cache makes the fetch unnecessary.
    lastFetchFoundNoProfile_ = false;
    if (!cloudCache_->HasValidProfile()) {
        auto fetched = std::make_shared<Fibers::EnumeratorResult<ProfileRequestResult>>();
        // The command is a temporary, which lives until this whole co_yield expression ends.
        // Execute can therefore still use the command's members after it has been suspended.
        co_yield commandFactory_->CreateGetProfileCommand()->Execute(fetched);
        // The back end says this player has none: a successful answer without a profile, or -19.
        const ProfileRequestResult& outcome = fetched->value;
        // A successful answer without a valid profile gives true, and so does the code
        // ProfileMissing. A failure with some other code gives false, and EnsureProfileExists then
        // creates nothing either.
        lastFetchFoundNoProfile_ =
            (outcome.WasSuccessful() && !Profile::IsValid(outcome.Profile)) ||
            outcome.ReturnCode == KorvaneCloud::RequestManagement::ReturnCode::ProfileMissing;
        // Stored after a failed fetch too; the check that follows decides whether it counts.
        cloudCache_->SetProfile(fetched->value.Profile);
    }
    if (!cloudCache_->HasValidProfile()) {
        // Only a back end that answered "no profile" gets one made from the local copy: after a
        // failed fetch it may well hold one already.
        if (lastFetchFoundNoProfile_ && localCache_->HasValidProfile()) {
            auto local = localCache_->GetProfile();
            auto created = std::make_shared<Fibers::EnumeratorResult<ProfileRequestResult>>();
            // The player's own name and avatar are carried over, not new defaults. On success the
            // command fills both caches by itself.
            co_yield commandFactory_->CreateProfileCreationCommand(local->Name(), local->GetAvatar())
                ->Execute(created);
            result->value = created->value.Profile;
        }
        // No comparison of public data is needed on this path, since a creation request already
        // carries the current values.
        co_return;
    }
    auto cloudProfile = cloudCache_->GetProfile();
    // Set before the comparison, so that the profile from the cache is the result when the public
    // data has not changed and no request is sent.
    result->value = cloudProfile;
    // The comparison needs fresh values. With old ones a change would go unseen and not be sent in
    // this run.
    publicDataProvider_->RecreateData();
    if (CollectionUtilities::HashtableDifference::AnyDifference(cloudProfile->PublicData(),
                                                                publicDataProvider_->GetCachedData())) {
        auto updated = std::make_shared<Fibers::EnumeratorResult<ProfileRequestResult>>();
        // Sends public data alone, as name and avatar are absent. The command also updates both
        // caches and raises the updated event, so listeners can be called from within a
        // synchronization.
        co_yield commandFactory_->CreateProfileUpdateCommand(std::nullopt, nullptr)->Execute(updated);
        if (updated->value.Profile != Profile::Null()) result->value = updated->value.Profile;
    }
}

void ProfileSynchronizer::OnNewData(std::shared_ptr<void> data) {
    // A null pointer stays null through the cast, and ApplyProfile takes it as "no profile from
    // the cloud".
    ApplyProfile(std::static_pointer_cast<IProfile>(data));
}

// Handles three cases. A profile from the cloud replaces the local one; without it, a valid local
// profile stays and just gets fresh public data; with neither, nothing is written.
void ProfileSynchronizer::ApplyProfile(const std::shared_ptr<IProfile>& profileFromCloud) {
    if (profileFromCloud && profileFromCloud != Profile::Null())
        localCache_->SetProfile(profileFromCloud);
    else if (!localCache_->HasValidProfile())
        return;
    // Read back from the cache so that the same steps serve both remaining cases, whether the
    // profile has just been set or was there before.
    auto local = localCache_->GetProfile();
    publicDataProvider_->RecreateData();
    local->GetProfileData()->PublicData = publicDataProvider_->GetCachedData();
    // Hands the profile back to the cache with its new public data. The first SetProfile above
    // came too early to include it.
    localCache_->SetProfile(local);
}

// Unlike Synchronize, this has no check for a local profile, so it also works for a player who has
// none on this device.
Fibers::Routine ProfileSynchronizer::SynchronizeAndApply(ResultBox<std::shared_ptr<IProfile>> result) {
    co_yield SynchronizeInternal(result);
    ApplyProfile(result->value);
}

// ---- access --------------------------------------------------------------------------------------

Fibers::Routine ProfileAccess::Synchronize(ResultBox<std::shared_ptr<IProfile>> result) {
    co_yield synchronizer_->SynchronizeAndApply(result);
    // Raised after each run, whatever its outcome. Listeners must look for themselves whether
    // there is a profile.
    profileSynchronized_.Raise();
}

Fibers::Routine ProfileAccess::EnsureProfileExists(ResultBox<std::shared_ptr<IProfile>> result) {
    // A valid local profile is answered at once, without a request and without the synchronized
    // event.
    if (localCache_->HasValidProfile()) {
        result->value = localCache_->GetProfile();
        co_return;
    }
    co_yield Synchronize(result);
    // Synchronize has already filled the result and applied it to the local cache, so nothing is
    // left to do.
    if (localCache_->HasValidProfile()) co_return;
    result->value = Profile::Null();
    // After a failed fetch the player may well have a profile at the back end, and a default one
    // must not be created beside it. The caller gets Profile::Null() and can try again later.
    if (!synchronizer_->LastFetchFoundNoProfile()) co_return;
    auto created = std::make_shared<Fibers::EnumeratorResult<ProfileRequestResult>>();
    // The synchronized event was raised before this point and the creation command raises no
    // event, so the new profile reaches the caller through the result alone.
    co_yield commandFactory_->CreateDefaultProfileCreationCommand()->Execute(created);
    result->value = created->value.Profile;
}

// The local cache alone decides between update and creation; nothing is fetched first. Just one
// branch of the choice runs, so moving the arguments in both is fine. The command is kept in a
// local so that it outlives its fiber.
Fibers::Routine ProfileAccess::SetProfileInformation(std::string profileName, std::shared_ptr<Avatar> avatar,
                                                     ResultBox<ProfileRequestResult> result) {
    auto command =
        localCache_->HasValidProfile()
            ? commandFactory_->CreateProfileUpdateCommand(std::move(profileName), std::move(avatar))
            : commandFactory_->CreateProfileCreationCommand(std::move(profileName), std::move(avatar));
    co_yield command->Execute(result);
}

// ---- composition ---------------------------------------------------------------------------------

ProfileSynchronizationSystemBuilder::ProfileSynchronizationSystemBuilder(
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<KorvanePrefs::ILocalStorageString> localProfileStorage,
    std::shared_ptr<IProfileSynchronizationAssetModelResources> assetModelResources)
    : cloudSynchronizer_(std::move(cloudSynchronizer)), requestFactory_(std::move(requestFactory)),
      analytics_(std::move(analytics)), localProfileStorage_(std::move(localProfileStorage)),
      assetModelResources_(std::move(assetModelResources)) {}

// Creates the objects from the bottom up, each after those it needs. Nothing is fetched here; the
// first request comes from a later call or from the cloud synchronizer.
std::shared_ptr<ProfileSynchronizationSystem> ProfileSynchronizationSystemBuilder::BuildProfileSystem() {
    auto resources = assetModelResources_ ? assetModelResources_
                                          : std::make_shared<ProfileSynchronizationAssetModelResources>();
    // One provider serves both the cloud and the synchronizer, so the data compared is of the same
    // origin as the data sent.
    auto publicDataProvider = std::make_shared<ProfileSynchronization::PublicDataProvider>();
    auto analyticsReporter = std::make_shared<AnalyticsReporter>(analytics_);
    // A storage passed to the builder takes the place of the signed player preferences. In the
    // default case DOMAIN and the key name the stored profile, so changing either would leave
    // existing profiles unread.
    auto storageString =
        localProfileStorage_
            ? localProfileStorage_
            : std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(DOMAIN, LocalProfileCache::Key);
    auto localCache = std::make_shared<LocalProfileCache>(
        std::make_shared<KorvanePrefs::LocalStorageJSONObject<ProfileData>>(storageString));
    // Gets no storage, unlike the local cache, so a new system has to ask the back end before it
    // has a cloud profile.
    auto cloudCache = std::make_shared<CloudProfileCache>();
    auto profileCloud = std::make_shared<ProfileCloud>(requestFactory_, publicDataProvider);
    auto profileEvents = std::make_shared<ProfileEvents>();
    auto defaultProfileFactory =
        std::make_shared<GivenNameFirstProfileFactory>(resources->GetDefaultProfileFactory());
    // The commands get the same two caches as the synchronizer. With separate ones,
    // SynchronizeInternal would not see a profile that a command has stored.
    auto commandFactory = std::make_shared<ProfileCommandFactory>(
        ProfileCommandContext{profileCloud, localCache, cloudCache, analyticsReporter, profileEvents},
        defaultProfileFactory);
    auto synchronizer =
        std::make_shared<ProfileSynchronizer>(publicDataProvider, commandFactory, localCache, cloudCache);
    // Without a cloud synchronizer nothing runs on its own, but ProfileAccess can still
    // synchronize on request.
    if (cloudSynchronizer_) cloudSynchronizer_->RegisterCloudSynchronizable(synchronizer, 0);
    auto system = std::make_shared<ProfileSynchronizationSystem>();
    system->PublicDataProvider = publicDataProvider;
    system->ProfileAccess = std::make_shared<ProfileSynchronization::ProfileAccess>(
        synchronizer, commandFactory, localCache, cloudCache, profileEvents);
    // The same object that the command factory asks for default names. A name source set through
    // it therefore takes effect in default profiles created later.
    system->GivenProfileName = defaultProfileFactory;
    return system;
}

// Makes the types known to the registry by text. The texts do not follow when a class or member is
// renamed in C++, and the parameter names must stay in the order of the constructor's types.
void RegisterProfileSynchronizationTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.profilesynchronization");
    package.Interface<IPublicDataProvider>("KorvaneModules.ProfileSynchronization.IPublicDataProvider");
    package.Interface<IProfileAccess>("KorvaneModules.ProfileSynchronization.IProfileAccess");
    package.Interface<IGivenProfileName>("KorvaneModules.ProfileSynchronization.IGivenProfileName");
    package
        .Class<ProfileSynchronizationSystem>(
            "KorvaneModules.ProfileSynchronization.ProfileSynchronizationSystem")
        .Implements<Foundation::ISystem>()
        .Field("PublicDataProvider", &ProfileSynchronizationSystem::PublicDataProvider)
        .Field("ProfileAccess", &ProfileSynchronizationSystem::ProfileAccess)
        .Field("GivenProfileName", &ProfileSynchronizationSystem::GivenProfileName);
    package
        .Class<ProfileSynchronizationSystemBuilder>(
            "KorvaneModules.ProfileSynchronization.ProfileSynchronizationSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer>,
                     std::shared_ptr<KorvaneCloud::Api::IRequestFactory>,
                     std::shared_ptr<Analytics::IAnalytics>>(
            {.Parameters = {"cloudSynchronizer", "requestFactory", "analytics"}});
}

} // namespace KorvaneModules::ProfileSynchronization
