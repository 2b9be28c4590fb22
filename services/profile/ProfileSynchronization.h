/*
 * Keeps a player's profile in two caches, one local and one for the cloud's copy, and exchanges it
 * with the back end. ProfileAccess is the entry point: it reads the local cache, and holds a
 * synchronizer for fetching and a command factory for changes. Commands reach the back end through
 * IProfileCloud; creation and update write to both caches when they succeed. Long calls return a
 * Routine and hand their outcome over in a ResultBox. Caches and events are shared by pointer, so
 * access object, synchronizer and commands must be given the same instances to see one another's
 * changes.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/analytics/IAnalytics.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "services/cloud/sync/ICloudSynchronizer.h"
#include "services/profile/ProfileCaches.h"
#include "services/profile/PublicDataProvider.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {
struct ResourceFile;
}
namespace KorvaneModules::KorvaneCloud::Api {
class IRequestFactory;
}
namespace KorvaneModules::Random {
class IRandom;
}

namespace KorvaneModules::ProfileSynchronization {

// Where a routine leaves its outcome, since the returned Routine is what the caller runs and not
// the answer. Shared ownership keeps the box alive as long as the caller or a suspended routine
// still holds it.
template <class T> using ResultBox = std::shared_ptr<Fibers::EnumeratorResult<T>>;

// The back end's profile calls. Every create and update sends the public data computed at that
// moment.
class IProfileCloud {
public:
    virtual ~IProfileCloud() = default;
    virtual Fibers::Routine GetProfile(ResultBox<ProfileRequestResult> result) = 0;
    // The name is optional so that no name (nullopt) stays distinct from an empty one.
    virtual Fibers::Routine CreateProfile(std::optional<std::string> profileName,
                                          std::shared_ptr<Avatar> profileAvatar,
                                          ResultBox<ProfileRequestResult> result) = 0;
    virtual Fibers::Routine UpdateProfile(std::optional<std::string> profileName,
                                          std::shared_ptr<Avatar> profileAvatar,
                                          ResultBox<ProfileRequestResult> result) = 0;
};

class ProfileCloud final : public IProfileCloud {
public:
    ProfileCloud(std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
                 std::shared_ptr<IPublicDataProvider> publicDataProvider)
        : requestFactory_(std::move(requestFactory)), publicDataProvider_(std::move(publicDataProvider)) {}
    Fibers::Routine GetProfile(ResultBox<ProfileRequestResult> result) override;
    Fibers::Routine CreateProfile(std::optional<std::string> profileName,
                                  std::shared_ptr<Avatar> profileAvatar,
                                  ResultBox<ProfileRequestResult> result) override;
    Fibers::Routine UpdateProfile(std::optional<std::string> profileName,
                                  std::shared_ptr<Avatar> profileAvatar,
                                  ResultBox<ProfileRequestResult> result) override;

private:
    template <class Request>
    Fibers::Routine RunRequest(Request request, ResultBox<ProfileRequestResult> result);

    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory_;
    std::shared_ptr<IPublicDataProvider> publicDataProvider_;
};

// The two events carry the same two parameters and differ only in EventName, so the parameter list
// is declared here once. They inherit the constructor as well, which leaves the name as the one
// thing such an event has to supply.
class ProfileEventBase : public KorvaneAnalytics::AnalyticsEvent {
public:
    ProfileEventBase(std::string profileId, std::string profileAvatarType)
        : ProfileId(std::move(profileId)), ProfileAvatarType(std::move(profileAvatarType)) {}
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // The ID of the profile.
    KorvaneAnalytics::RequiredParam<std::string> ProfileId;
    // "game" for one of the game's own avatars.
    KorvaneAnalytics::RequiredParam<std::string> ProfileAvatarType;
};

// Used to report when a player creates a profile.
class ProfileCreatedEvent final : public ProfileEventBase {
public:
    using ProfileEventBase::ProfileEventBase;
    std::string EventName() const override { return "profileCreated"; }
};

// Used to report when a player edits a profile.
class ProfileEditedEvent final : public ProfileEventBase {
public:
    using ProfileEventBase::ProfileEventBase;
    std::string EventName() const override { return "profileEdited"; }
};

class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    // Takes the avatar by reference, so there has to be one: a caller holding a shared_ptr<Avatar>
    // must check it for null before dereferencing it.
    virtual void ProfileCreated(const std::string& profileId, const Avatar& avatar) = 0;
    virtual void ProfileUpdated(const std::string& profileId, const Avatar& avatar) = 0;
};

class AnalyticsReporter final : public IAnalyticsReporter {
public:
    explicit AnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics)
        : analytics_(std::move(analytics)) {}
    void ProfileCreated(const std::string& profileId, const Avatar& avatar) override;
    void ProfileUpdated(const std::string& profileId, const Avatar& avatar) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

// A profile request with its arguments already bound: constructors take what the request needs, so
// Execute wants just the box and can be run by code that does not know which command it has.
class IProfileCommand {
public:
    virtual ~IProfileCommand() = default;
    virtual Fibers::Routine Execute(ResultBox<ProfileRequestResult> result) = 0;
};

// The parts a profile command writes to on success.
struct ProfileCommandContext {
    std::shared_ptr<IProfileCloud> profileCloud;
    std::shared_ptr<IProfileCache> localCache;
    std::shared_ptr<IProfileCache> cloudCache;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
    std::shared_ptr<ProfileEvents> profileEvents;
};

// Fetches; changes no cache.
class GetProfileCommand final : public IProfileCommand {
public:
    explicit GetProfileCommand(std::shared_ptr<IProfileCloud> profileCloud)
        : profileCloud_(std::move(profileCloud)) {}
    Fibers::Routine Execute(ResultBox<ProfileRequestResult> result) override;

private:
    std::shared_ptr<IProfileCloud> profileCloud_;
};

// On success with a profile: both caches take it and "profileCreated" is logged. A successful
// answer without a profile changes nothing.
class ProfileCreationCommand final : public IProfileCommand {
public:
    ProfileCreationCommand(std::optional<std::string> profileName, std::shared_ptr<Avatar> profileAvatar,
                           ProfileCommandContext context)
        : profileName_(std::move(profileName)), profileAvatar_(std::move(profileAvatar)),
          context_(std::move(context)) {}
    Fibers::Routine Execute(ResultBox<ProfileRequestResult> result) override;

private:
    std::optional<std::string> profileName_;
    std::shared_ptr<Avatar> profileAvatar_;
    // Copying the context copies pointers, so each command writes to the very caches the factory
    // was given and keeps them alive while it exists, even if the factory is gone.
    ProfileCommandContext context_;
};

// As the creation, logging "profileEdited" and raising ProfileUpdated.
class ProfileUpdateCommand final : public IProfileCommand {
public:
    ProfileUpdateCommand(std::optional<std::string> profileName, std::shared_ptr<Avatar> profileAvatar,
                         ProfileCommandContext context)
        : profileName_(std::move(profileName)), profileAvatar_(std::move(profileAvatar)),
          context_(std::move(context)) {}
    Fibers::Routine Execute(ResultBox<ProfileRequestResult> result) override;

private:
    std::optional<std::string> profileName_;
    std::shared_ptr<Avatar> profileAvatar_;
    ProfileCommandContext context_;
};

// Neither call is const: an implementation may draw at random, so asking twice can give two
// different names. A caller that needs the same name again has to keep the first answer.
class IDefaultProfileFactory {
public:
    virtual ~IDefaultProfileFactory() = default;
    virtual std::string GetDefaultProfileName() = 0;
    virtual std::shared_ptr<Avatar> GetDefaultProfileAvatar() = 0;
};

// The names and avatar ids of new profiles, a data asset ("DefaultProfileData"):
// {"defaultProfileAvatarType": text, "defaultProfileAvatarIds": [text], "defaultProfileNames": [text]}.
class DefaultProfileData final : public IDefaultProfileFactory {
public:
    static constexpr const char* ResourcePath = "DefaultProfileData";
    static constexpr std::string_view Extensions[] = {".json"};
    // None, with a logged error, for a file without a name and an avatar id.
    static std::shared_ptr<DefaultProfileData> FromResource(Engine::ResourceFile file);
    // What new profiles get when the asset is missing or refused: one name, one avatar of type "game".
    static constexpr const char* FallbackName = "Player";
    static constexpr const char* FallbackAvatarId = "avatar_fox";
    static std::shared_ptr<DefaultProfileData> Fallback();

    // The random source may be left out here and set later; SetRandom replaces the one held and
    // accepts null as well.
    explicit DefaultProfileData(std::shared_ptr<Random::IRandom> random = nullptr);
    std::string GetDefaultProfileName() override;
    std::shared_ptr<Avatar> GetDefaultProfileAvatar() override;
    void SetRandom(std::shared_ptr<Random::IRandom> random) { random_ = std::move(random); }

    std::string defaultProfileAvatarType = "game";
    std::vector<std::string> defaultProfileAvatarIds;
    std::vector<std::string> defaultProfileNames;

private:
    // Takes a count instead of a list, so names and avatar ids can share it.
    std::int32_t Pick(std::size_t count);
    std::shared_ptr<Random::IRandom> random_;
};

// A name the player already gave the game elsewhere: a default profile takes it in place of a
// generated one, so that the player goes by one name everywhere.
class IGivenProfileName {
public:
    virtual ~IGivenProfileName() = default;
    // Asked each time a default profile is made; an empty or blank answer leaves the generated name.
    virtual void SetSource(std::function<std::string()> source) = 0;
};

// One object with two faces: a command factory can use it as the source of default profiles, while
// the owner of the given name needs only SetSource. It wraps another factory, which supplies the
// name when the source has none to give. The source is asked when a profile is made, so a name
// entered after start-up still counts.
class GivenNameFirstProfileFactory final : public IDefaultProfileFactory, public IGivenProfileName {
public:
    explicit GivenNameFirstProfileFactory(std::shared_ptr<IDefaultProfileFactory> defaults)
        : defaults_(std::move(defaults)) {}
    std::string GetDefaultProfileName() override;
    std::shared_ptr<Avatar> GetDefaultProfileAvatar() override;
    // Replaces the former source; passing an empty function removes it. The function is kept and
    // called later, so whatever it captures by reference has to outlive this object or the next
    // SetSource.
    void SetSource(std::function<std::string()> source) override { source_ = std::move(source); }

private:
    std::shared_ptr<IDefaultProfileFactory> defaults_;
    // Empty until SetSource is called. Calling an empty std::function throws
    // std::bad_function_call, so it needs a test before use.
    std::function<std::string()> source_;
};

class IProfileSynchronizationAssetModelResources {
public:
    virtual ~IProfileSynchronizationAssetModelResources() = default;
    virtual std::shared_ptr<IDefaultProfileFactory> GetDefaultProfileFactory() = 0;
};

// Throws "Asset does not implement interface " + the interface's name when the asset is missing.
class ProfileSynchronizationAssetModelResources final : public IProfileSynchronizationAssetModelResources {
public:
    std::shared_ptr<IDefaultProfileFactory> GetDefaultProfileFactory() override;
};

// Hides which concrete command is made and where its context comes from: callers supply at most a
// name and an avatar, then run the result through Execute.
class IProfileCommandFactory {
public:
    virtual ~IProfileCommandFactory() = default;
    virtual std::shared_ptr<IProfileCommand> CreateGetProfileCommand() = 0;
    // No arguments: name and avatar are for the implementation to find, which is why
    // ProfileCommandFactory holds an IDefaultProfileFactory.
    virtual std::shared_ptr<IProfileCommand> CreateDefaultProfileCreationCommand() = 0;
    virtual std::shared_ptr<IProfileCommand>
    CreateProfileCreationCommand(std::optional<std::string> profileName,
                                 std::shared_ptr<Avatar> profileAvatar) = 0;
    virtual std::shared_ptr<IProfileCommand>
    CreateProfileUpdateCommand(std::optional<std::string> profileName,
                               std::shared_ptr<Avatar> profileAvatar) = 0;
};

class ProfileCommandFactory final : public IProfileCommandFactory {
public:
    ProfileCommandFactory(ProfileCommandContext context,
                          std::shared_ptr<IDefaultProfileFactory> defaultProfileFactory)
        : context_(std::move(context)), defaultProfileFactory_(std::move(defaultProfileFactory)) {}
    std::shared_ptr<IProfileCommand> CreateGetProfileCommand() override;
    std::shared_ptr<IProfileCommand> CreateDefaultProfileCreationCommand() override;
    std::shared_ptr<IProfileCommand>
    CreateProfileCreationCommand(std::optional<std::string> profileName,
                                 std::shared_ptr<Avatar> profileAvatar) override;
    std::shared_ptr<IProfileCommand>
    CreateProfileUpdateCommand(std::optional<std::string> profileName,
                               std::shared_ptr<Avatar> profileAvatar) override;

private:
    ProfileCommandContext context_;
    std::shared_ptr<IDefaultProfileFactory> defaultProfileFactory_;
};

// Adds a typed entry to the cloud synchronizer's contract. The outcome of the base's Synchronize
// is a shared_ptr<void> that is delivered separately to OnNewData, whereas SynchronizeAndApply
// gives its caller an IProfile directly.
class IProfileSynchronizer : public KorvaneCloud::Synchronization::ICloudSynchronizable {
public:
    virtual Fibers::Routine SynchronizeAndApply(ResultBox<std::shared_ptr<IProfile>> result) = 0;
    // Whether the back end answered the last fetch that this player has no profile (a successful
    // answer without one, or "ProfileMissing").
    virtual bool LastFetchFoundNoProfile() const = 0;
};

// Keeps the caches in step with the back end: name, avatar and ids come from the back end, the
// public data from the local game state.
class ProfileSynchronizer final : public IProfileSynchronizer {
public:
    ProfileSynchronizer(std::shared_ptr<IPublicDataProvider> publicDataProvider,
                        std::shared_ptr<IProfileCommandFactory> commandFactory,
                        std::shared_ptr<IProfileCache> localCache, std::shared_ptr<IProfileCache> cloudCache)
        : publicDataProvider_(std::move(publicDataProvider)), commandFactory_(std::move(commandFactory)),
          localCache_(std::move(localCache)), cloudCache_(std::move(cloudCache)) {}

    KorvaneCloud::RequestManagement::AuthenticationMode GetAuthenticationMode() override {
        return KorvaneCloud::RequestManagement::AuthenticationMode::Device;
    }
    KorvaneCloud::Synchronization::SynchronizationFrequency GetSynchronizationFrequency() override {
        return KorvaneCloud::Synchronization::SynchronizationFrequency::NewSession;
    }
    // Only with a local profile; the result (an IProfile) is delivered to OnNewData.
    Fibers::Routine Synchronize(ResultBox<std::shared_ptr<void>> result) override;
    // A void pointer carries no type, so this accepts only what Synchronize produced: a pointer
    // that was a shared_ptr<IProfile> before the conversion. One converted straight from a derived
    // class's pointer could come back with the wrong address, because a cast from void does not
    // adjust for base classes.
    void OnNewData(std::shared_ptr<void> data) override;
    Fibers::Routine SynchronizeAndApply(ResultBox<std::shared_ptr<IProfile>> result) override;
    // False does not mean that a profile exists: it is also the value before the first fetch, and
    // a fetch that failed for another reason is no answer of "no profile" either. Only true is
    // grounds for creating one.
    bool LastFetchFoundNoProfile() const override { return lastFetchFoundNoProfile_; }

    void ApplyProfile(const std::shared_ptr<IProfile>& profileFromCloud);

private:
    Fibers::Routine SynchronizeInternal(ResultBox<std::shared_ptr<IProfile>> result);

    std::shared_ptr<IPublicDataProvider> publicDataProvider_;
    std::shared_ptr<IProfileCommandFactory> commandFactory_;
    std::shared_ptr<IProfileCache> localCache_;
    std::shared_ptr<IProfileCache> cloudCache_;
    bool lastFetchFoundNoProfile_ = false;
};

class IProfileAccess {
public:
    virtual ~IProfileAccess() = default;
    virtual Engine::Signal<>& ProfileUpdated() = 0;
    virtual bool HasValidLocalProfile() = 0;
    virtual std::shared_ptr<IProfile> GetLocalProfile() = 0;
    virtual void ClearCachedCloudProfile() = 0;
    virtual void ClearCache() = 0;
    virtual Fibers::Routine EnsureProfileExists(ResultBox<std::shared_ptr<IProfile>> result) = 0;
    virtual Fibers::Routine Synchronize(ResultBox<std::shared_ptr<IProfile>> result) = 0;
    virtual Fibers::Routine SetProfileInformation(std::string profileName, std::shared_ptr<Avatar> avatar,
                                                  ResultBox<ProfileRequestResult> result) = 0;
    virtual Engine::Signal<>& ProfileSynchronized() = 0;
};

class ProfileAccess final : public IProfileAccess {
public:
    // The caches and profileEvents have to be the objects that the command factory's context
    // holds. With others, an update would be stored where GetLocalProfile does not look, and would
    // raise a signal that subscribers here never hear.
    ProfileAccess(std::shared_ptr<IProfileSynchronizer> synchronizer,
                  std::shared_ptr<IProfileCommandFactory> commandFactory,
                  std::shared_ptr<IProfileCache> localCache, std::shared_ptr<IProfileCache> cloudCache,
                  std::shared_ptr<ProfileEvents> profileEvents)
        : synchronizer_(std::move(synchronizer)), commandFactory_(std::move(commandFactory)),
          localCache_(std::move(localCache)), cloudCache_(std::move(cloudCache)),
          profileEvents_(std::move(profileEvents)) {}

    Engine::Signal<>& ProfileUpdated() override { return profileEvents_->ProfileUpdated(); }
    // Answered from the local cache; neither this nor GetLocalProfile uses the synchronizer or
    // makes a command. GetLocalProfile passes on what the cache gives without a validity check, so
    // a caller that needs a usable profile asks here first.
    bool HasValidLocalProfile() override { return localCache_->HasValidProfile(); }
    std::shared_ptr<IProfile> GetLocalProfile() override { return localCache_->GetProfile(); }
    // Leaves the local profile in place, so the player can still be shown it; ClearCache drops
    // both copies.
    void ClearCachedCloudProfile() override { cloudCache_->Clear(); }
    void ClearCache() override {
        localCache_->Clear();
        cloudCache_->Clear();
    }
    // A default profile is created only when the back end answered that this user has none.
    Fibers::Routine EnsureProfileExists(ResultBox<std::shared_ptr<IProfile>> result) override;
    // Raises ProfileSynchronized whatever the outcome.
    Fibers::Routine Synchronize(ResultBox<std::shared_ptr<IProfile>> result) override;
    // A plain string where the commands take an optional: a caller here cannot leave the name out,
    // only pass an empty one.
    Fibers::Routine SetProfileInformation(std::string profileName, std::shared_ptr<Avatar> avatar,
                                          ResultBox<ProfileRequestResult> result) override;
    // This signal is a member, so the returned reference is valid only while this object lives;
    // the one from ProfileUpdated belongs to the shared ProfileEvents.
    Engine::Signal<>& ProfileSynchronized() override { return profileSynchronized_; }

private:
    std::shared_ptr<IProfileSynchronizer> synchronizer_;
    std::shared_ptr<IProfileCommandFactory> commandFactory_;
    std::shared_ptr<IProfileCache> localCache_;
    std::shared_ptr<IProfileCache> cloudCache_;
    std::shared_ptr<ProfileEvents> profileEvents_;
    Engine::Signal<> profileSynchronized_;
};

// A bundle of the parts meant for other systems; caches, commands and the synchronizer are not
// exposed. Two members are named like classes of this namespace and hide those names inside this
// class, so code in a derived class that means the class has to qualify it.
class ProfileSynchronizationSystem : public Foundation::ISystem {
public:
    std::shared_ptr<IPublicDataProvider> PublicDataProvider;
    std::shared_ptr<IProfileAccess> ProfileAccess;
    std::shared_ptr<IGivenProfileName> GivenProfileName;
};

// Composes the profile: caches, cloud, commands, the synchronizer (registered at priority 0) and
// the access facade. The local profile is kept in the given storage (by default the signed prefs
// entry "ProfileSynchronization"/"localProfileStorage").
class ProfileSynchronizationSystemBuilder : public Foundation::ISystemBuilder {
public:
    static constexpr const char* DOMAIN = "ProfileSynchronization";

    // The last two may be left out. Supplying them lets the caller decide where the local profile
    // is kept and where the default names and avatars come from.
    ProfileSynchronizationSystemBuilder(
        std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
        std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
        std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<KorvanePrefs::ILocalStorageString> localProfileStorage = nullptr,
        std::shared_ptr<IProfileSynchronizationAssetModelResources> assetModelResources = nullptr);
    // The same build as BuildProfileSystem, with the result seen as an ISystem; code that needs
    // the members calls BuildProfileSystem and avoids a cast.
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildProfileSystem(); }
    // Has to name the class that Build really returns, as the ISystem pointer alone does not tell
    // it.
    std::type_index GetSystemType() override { return typeid(ProfileSynchronizationSystem); }
    std::shared_ptr<ProfileSynchronizationSystem> BuildProfileSystem();

private:
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer_;
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<KorvanePrefs::ILocalStorageString> localProfileStorage_;
    std::shared_ptr<IProfileSynchronizationAssetModelResources> assetModelResources_;
};

void RegisterProfileSynchronizationTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::ProfileSynchronization
