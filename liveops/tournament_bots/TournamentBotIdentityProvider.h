#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/tournament_bots/TournamentBots.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::ProfileAvatars {
class IProfileAvatars;
class IAvatarSprite;
} // namespace KorvaneModules::ProfileAvatars
namespace KorvaneModules::RandomNames {
class IRandomNamesProvider;
}

namespace Client::TournamentBots {

using KorvaneModules::TournamentBots::BotIdentity;
using KorvaneModules::TournamentBots::ITournamentBotIdentityProvider;

// Names come ten at a time from the random-names provider and repeat only across refills; avatar
// pictures are dealt without repetition until every one was used once.
class TournamentBotIdentityProvider final : public ITournamentBotIdentityProvider {
public:
    static constexpr std::int32_t NamesPerRefill = 10;
    static constexpr const char* AvatarType = "game";

    TournamentBotIdentityProvider(
        std::shared_ptr<KorvaneModules::ProfileAvatars::IProfileAvatars> profileAvatars,
        std::shared_ptr<KorvaneModules::RandomNames::IRandomNamesProvider> randomNames,
        std::shared_ptr<KorvaneModules::Random::IRandom> random = nullptr);
    // Without names or pictures to hand out, the name is empty or the avatar the null one.
    BotIdentity CreateRandom() override;

private:
    std::string NextName();
    std::shared_ptr<KorvaneModules::ProfileSynchronization::Avatar> NextAvatar();

    std::shared_ptr<KorvaneModules::ProfileAvatars::IProfileAvatars> profileAvatars_;
    std::shared_ptr<KorvaneModules::RandomNames::IRandomNamesProvider> randomNames_;
    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
    std::deque<std::string> names_;
    std::vector<std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarSprite>> avatars_;
};

class TournamentBotIdentityProviderSystemComposer
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    TournamentBotIdentityProviderSystemComposer(
        std::shared_ptr<KorvaneModules::ProfileAvatars::IProfileAvatars> profileAvatars,
        std::shared_ptr<KorvaneModules::RandomNames::IRandomNamesProvider> randomNamesProvider);

    std::shared_ptr<ITournamentBotIdentityProvider> identityProvider;
};

} // namespace Client::TournamentBots

namespace KorvaneModules::TournamentBots {
// The bots package, its configuration module and the game's identity provider.
void RegisterTournamentBotsTypes(ReflectionUtilities::TypeRegistry& registry);
} // namespace KorvaneModules::TournamentBots
