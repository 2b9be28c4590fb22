/*
 * Hands out bot names and avatars from two local stocks, and registers the types of both
 * assemblies. CreateRandom takes one item from each stock, and a stock is filled from its provider
 * only when a call finds it empty. Names leave in the order they arrived, avatars by random index.
 * A missing provider or an empty refill yields an empty name or the null avatar instead of an
 * error.
 */
#include "liveops/tournament_bots/TournamentBotIdentityProvider.h"

#include "base/hashing/StableHash.h"
#include "base/random/EngineRandom.h"
#include "base/reflection/TypeRegistry.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/random_names/IRandomNamesProvider.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Guid.h"
#include "services/profile/ProfileAvatars.h"
#include "services/user_settings/IUserSettings.h"

namespace Client::TournamentBots {

namespace {
std::int32_t HashOf(const std::string& text) {
    return ::KorvaneModules::Hashing::StableSeedOf(text);
}
} // namespace

// The random source is optional: a null one is replaced with the engine's, so NextAvatar can use
// random_ without a check. The two providers may stay null, which the Next methods test before a
// refill.
TournamentBotIdentityProvider::TournamentBotIdentityProvider(
    std::shared_ptr<KorvaneModules::ProfileAvatars::IProfileAvatars> profileAvatars,
    std::shared_ptr<KorvaneModules::RandomNames::IRandomNamesProvider> randomNames,
    std::shared_ptr<KorvaneModules::Random::IRandom> random)
    : profileAvatars_(std::move(profileAvatars)), randomNames_(std::move(randomNames)),
      random_(random ? std::move(random) : std::make_shared<KorvaneModules::Random::EngineRandom>()) {}

BotIdentity TournamentBotIdentityProvider::CreateRandom() {
    BotIdentity identity;
    identity.name = NextName();
    identity.avatar = NextAvatar();
    return identity;
}

std::string TournamentBotIdentityProvider::NextName() {
    if (names_.empty() && randomNames_) {
        try {
            // A new GUID gives each refill its own seed, since a repeated seed could bring the
            // same names again.
            const std::int32_t seed = HashOf(System::Guid::NewGuid().ToString());
            // If this call throws, names_ is still empty, so this bot gets an empty name and the
            // next bot tries the refill again.
            for (auto& name : randomNames_->GetRandomDistinctNames(NamesPerRefill, seed))
                names_.push_back(std::move(name));
        } catch (const System::Exception&) {
            // Fewer names than a refill: nothing to hand out this time.
        }
    }
    if (names_.empty()) return std::string();
    std::string name = std::move(names_.front());
    names_.pop_front();
    return name;
}

std::shared_ptr<KorvaneModules::ProfileSynchronization::Avatar> TournamentBotIdentityProvider::NextAvatar() {
    if (avatars_.empty() && profileAvatars_) {
        // Null sprites are dropped here because the chosen sprite's id is read below without a
        // check.
        for (const auto& sprite : profileAvatars_->GetAllAvatarSprites())
            if (sprite) avatars_.push_back(sprite);
    }
    if (avatars_.empty()) return KorvaneModules::ProfileSynchronization::Avatar::Null();
    // The upper bound is exclusive, so with three pictures left the index is 0, 1 or 2.
    const auto index =
        static_cast<std::size_t>(random_->Range(0, static_cast<std::int32_t>(avatars_.size())));
    // The shared pointer is copied before the erase, so the sprite stays alive while its id is
    // read. Erasing is what prevents repeats: three pictures serve three bots, and the fourth call
    // refills.
    auto sprite = avatars_[index];
    avatars_.erase(avatars_.begin() + static_cast<std::ptrdiff_t>(index));
    auto avatar = std::make_shared<KorvaneModules::ProfileSynchronization::Avatar>();
    avatar->Id = sprite->Id();
    avatar->Type = AvatarType;
    return avatar;
}

// Passes no random source, so the provider built here draws with the engine's.
TournamentBotIdentityProviderSystemComposer::TournamentBotIdentityProviderSystemComposer(
    std::shared_ptr<KorvaneModules::ProfileAvatars::IProfileAvatars> profileAvatars,
    std::shared_ptr<KorvaneModules::RandomNames::IRandomNamesProvider> randomNamesProvider)
    : identityProvider(std::make_shared<TournamentBotIdentityProvider>(std::move(profileAvatars),
                                                                       std::move(randomNamesProvider))) {}

} // namespace Client::TournamentBots

namespace KorvaneModules::TournamentBots {

void RegisterTournamentBotsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.tournament-bots");
    Configuration::RegisterConfigurationModule<TournamentBotConfiguration>(
        assembly, "KorvaneModules.TournamentBots.TournamentBotConfiguration", "TournamentBotsConfiguration");
    assembly.Interface<ITournamentBotIdentityProvider>(
        "KorvaneModules.TournamentBots.ITournamentBotIdentityProvider");
    assembly.Interface<ITournamentBots>("KorvaneModules.TournamentBots.ITournamentBots");
    // The type list and the parameter names describe the constructor position by position, so a
    // change to its parameters must be repeated in both.
    assembly.Class<TournamentBotsSystemComposer>("KorvaneModules.TournamentBots.TournamentBotsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ITournamentBotIdentityProvider>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<Configuration::IConfigurationRepository>,
                     std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<FeatureManager::IFeatureManager>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>(
            {.Parameters = {"tournamentBotIdentityProvider", "configGetterFactory", "configRepository",
                            "userSettings", "featureManager", "applicationLifeCycleEvents"}})
        .Field("facade", &TournamentBotsSystemComposer::facade);
    // The identityProvider field exposes the interface that the package's composer takes as its
    // first constructor argument, which links the two assemblies.
    auto client = registry.Assembly("Client.TournamentBots");
    client
        .Class<Client::TournamentBots::TournamentBotIdentityProviderSystemComposer>(
            "Client.TournamentBots.TournamentBotIdentityProviderSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ProfileAvatars::IProfileAvatars>,
                     std::shared_ptr<RandomNames::IRandomNamesProvider>>(
            {.Parameters = {"profileAvatars", "randomNamesProvider"}})
        .Field("identityProvider",
               &Client::TournamentBots::TournamentBotIdentityProviderSystemComposer::identityProvider);
}

} // namespace KorvaneModules::TournamentBots
